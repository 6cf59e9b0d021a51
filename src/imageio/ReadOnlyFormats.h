#pragma once

#include <cstdint>
#include <span>

#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// Decoders of the formats the program reads but does not write. Each turns a file's bytes into a
// 24-bit `dest` (transparency shown over white) and leaves `dest` empty on failure.

// The first frame of a GIF, on its logical screen.
Status ReadGif(std::span<const uint8_t> bytes, Picture& dest);

// The first page of a TIFF, in any layout libtiff converts to RGBA.
Status ReadTiff(std::span<const uint8_t> bytes, Picture& dest);

// A still WebP picture, lossy or lossless.
Status ReadWebp(std::span<const uint8_t> bytes, Picture& dest);

}  // namespace tz
