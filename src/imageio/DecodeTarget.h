#pragma once

#include <cstdint>

#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// Makes `dest` width x height in `format` for a decoder, after checking the size a file's header
// claims: a side of 0 is Corrupt; more than 65535 pixels a side or more than kMaxDecodedPixels in
// all is TooLarge, refused before any memory is taken. std::bad_alloc gives OutOfMemory. On
// failure `dest` is empty.
Status PrepareDecodeTarget(Picture& dest, uint64_t width, uint64_t height,
                           PixelFormat format = PixelFormat::Bgr24);

// A picture of this size passes the checks above (used before a decoder takes working memory).
Status CheckDecodeSize(uint64_t width, uint64_t height);

}  // namespace tz
