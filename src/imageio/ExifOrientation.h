#pragma once

#include <cstdint>
#include <span>

#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// The orientation (1..8) an EXIF block records for its picture; 1 (as stored) when the block has
// no orientation or cannot be read: a damaged EXIF block must not cost the user the picture.
int ExifOrientation(std::span<const uint8_t> block);

// Turns and mirrors `picture`, stored with EXIF orientation `orientation`, so that it comes out
// upright. Values outside 2..8 change nothing. OutOfMemory leaves the picture unchanged.
Status ApplyOrientation(Picture& picture, int orientation);

}  // namespace tz
