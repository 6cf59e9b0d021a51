#pragma once

#include <cstdint>
#include <cstdio>

namespace tz {

// Where the picture that starts `file` (read from the file's start) ends, by what its format
// records: a JPEG's end marker (JpegPictureEnd), a PNG's IEND chunk, a WebP's RIFF size. 0
// when the format is another or the structure is damaged before the end; an end past the file's
// size when the file is cut short. Either way a decoder then needs the whole file. Nothing
// after the picture's end is read.
uint64_t PictureEnd(std::FILE* file);

}  // namespace tz
