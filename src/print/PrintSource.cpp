#include "print/PrintSource.h"

#include <memory>
#include <utility>

namespace tz {

PrintSource PictureSource(const Picture& picture) {
    return {picture.Width(), picture.Height(), picture.Format(),
            [&picture](int y) { return picture.Row(y); }};
}

PrintSource BandsSource(PictureBands bands) {
    struct LastRow {
        Picture Pixels;
        int Y = -1;
    };
    auto last = std::make_shared<LastRow>();
    const int width = bands.Width;
    const int height = bands.Height;
    return {width, height, PixelFormat::Bgr24,
            [last, width, fill = std::move(bands.Fill)](int y) -> const uint8_t* {
                if (last->Pixels.Empty()) last->Pixels.SetSize(width, 1, PixelFormat::Bgr24);
                if (last->Y != y) {
                    last->Y = -1;  // a row that throws half made is not kept
                    fill(y, last->Pixels);
                    last->Y = y;
                }
                return last->Pixels.Row(0);
            }};
}

}  // namespace tz
