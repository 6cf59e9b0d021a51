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

// The offset just past the end marker of the JPEG picture that starts `file` (read from its
// current position, the file's start), found by walking its markers and scanning its scans'
// data for the markers between them. 0 when the file has no end marker or its marker structure
// is damaged: a decoder then needs the whole file to say what is wrong. What follows the end
// marker is never read, so padding after a picture costs nothing.
uint64_t JpegPictureEnd(std::FILE* file);

}  // namespace tz
