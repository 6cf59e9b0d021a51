#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// Decodes a BMP file's bytes into a 24-bit `dest`: 1-, 4- and 8-bit palettes (8 and 4 bits also
// run-length compressed), 16, 24 and 32 bits (plain or with bit masks), bottom-up or top-down
// rows. Alpha in 32-bit files
// is ignored: most writers leave that byte undefined. Every read is checked against the data.
// On failure `dest` is empty.
Status ReadBmp(std::span<const uint8_t> bytes, Picture& dest);

// Encodes `picture` (24-bit, or 32-bit without its alpha) as a 24-bit bottom-up BMP into `file`.
Status WriteBmp(const Picture& picture, std::FILE* file);

}  // namespace tz
