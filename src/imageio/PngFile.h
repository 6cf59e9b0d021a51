#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "base/Picture.h"
#include "base/Status.h"
#include "imageio/ImageIO.h"

namespace tz {

// Decodes a PNG file's bytes into a 24-bit `dest`: every colour type and depth, interlaced or
// not, transparency shown over white. On failure `dest` is empty.
Status ReadPng(std::span<const uint8_t> bytes, Picture& dest);

// Encodes `picture` (24-bit, or 32-bit without its alpha) as an 8-bit RGB PNG into `file`, row
// by row from the picture.
Status WritePng(const Picture& picture, std::FILE* file);
// The same for a picture made band by band, the bands filled on all cores a round at a time.
Status WritePngBands(const PictureBands& bands, std::FILE* file);

}  // namespace tz
