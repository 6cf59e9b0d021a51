#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/Status.h"

namespace tz {

// Walks a JPEG file's markers from its start up to the picture data, without decoding anything,
// and takes the payload of the first APP1 marker that starts with "Exif\0\0". `found` is false
// when there is none. Corrupt when the file is not a JPEG or its marker structure is damaged
// before the EXIF block is reached.
Status FindExifBlock(std::FILE* file, bool& found, std::vector<uint8_t>& block);

}  // namespace tz
