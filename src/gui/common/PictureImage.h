#pragma once

#include <QImage>

#include "base/Picture.h"

namespace tz {

// The picture's pixels seen as a QImage, without a copy: 24-bit pictures (blue, green, red in
// memory) as Format_BGR888, 32-bit ones (blue, green, red, alpha) as Format_ARGB32. The image is
// read-only and valid as long as the picture keeps its size; null for an empty picture. A caller
// that keeps the image takes its copy().
QImage PictureImage(const Picture& picture);

}  // namespace tz
