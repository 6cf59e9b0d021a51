#pragma once

#include <cstdio>

#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// Encoders of the formats written beside JPEG, PNG and BMP. Each takes a 24-bit picture, or a
// 32-bit one without its alpha, and writes it to `file`.

// An RGB TIFF, LZW-compressed with horizontal differencing, as every TIFF reader takes it. The
// file must allow seeking (libtiff writes the directory's offset last).
Status WriteTiff(const Picture& picture, std::FILE* file);

// A lossy WebP at `quality` 0..100 (as a JPEG's quality: mosaics are photographs, and a
// lossless file of one is several times larger). WebP pictures have at most 16383 pixels a
// side; larger ones are refused as TooLarge.
Status WriteWebp(const Picture& picture, std::FILE* file, int quality);

}  // namespace tz
