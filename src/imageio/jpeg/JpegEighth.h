#pragma once

#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

#include "base/Picture.h"

namespace tz {

// Decodes a sequential JPEG at 1/8 of its size from the DC coefficients of its blocks (and, for
// 4:2:0 chroma, the few AC coefficients libjpeg-turbo's 2x2 inverse DCT takes), passing over
// the other coefficients without working out their values. Gives exactly the pixels
// libjpeg-turbo gives at scale 1/8 with BGR output, in less time.
//
// `cinfo` has read the header (jpeg_read_header from a memory source, so the rest of the file
// is its input buffer) and was set to scale 1/8 with JCS_EXT_BGR output; `dest` has its output
// size. Handles 8-bit greyscale, and YCbCr at 4:4:4, 4:2:2, 4:4:0 or 4:2:0 in one scan. False
// for anything else, and for data it finds damaged or short (restart markers out of turn, a bit
// pattern that is no code, data that ends early): the caller then decodes with libjpeg, which
// reports what is wrong. `dest`'s pixels are undefined after false.
bool DecodeEighthScale(const jpeg_decompress_struct& cinfo, Picture& dest);

}  // namespace tz
