#include "gui/common/PictureImage.h"

#include <bit>

namespace tz {

// Format_ARGB32 is a 32-bit word 0xAARRGGBB: blue, green, red, alpha in memory only on
// little-endian machines.
static_assert(std::endian::native == std::endian::little);

QImage PictureImage(const Picture& picture) {
    if (picture.Empty()) return {};
    const QImage::Format format =
        picture.Format() == PixelFormat::Bgra32 ? QImage::Format_ARGB32 : QImage::Format_BGR888;
    return QImage(picture.Data(), picture.Width(), picture.Height(),
                  static_cast<qsizetype>(picture.RowBytes()), format);
}

}  // namespace tz
