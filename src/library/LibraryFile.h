#pragma once

#include <string>

#include "base/Picture.h"
#include "base/Status.h"
#include "library/LibraryFormat.h"

namespace tz {

// Writes the library file libraryBase + ".tlc": the TileSheet as JPEG at `quality` (0..100),
// 4:4:4, with the LibraryHeader "S size=.... number=...." in its EXIF user comment. The file is
// written whole to a temporary name and renamed over an older library in one step, so a failed
// write leaves the older library exactly as it was and produces no file; the Status then says why.
Status WriteLibraryFile(const Picture& tileSheet, int tileSize, int tileCount, int quality,
                        const std::string& libraryBase);

// Reads the LibraryHeader of a library file from its EXIF markers alone (no pixels are decoded)
// and checks its numbers. Errors:
//   Corrupt          no EXIF block, an empty or unreadable user comment, a damaged EXIF block,
//                    or numbers no library can have (a tile size of 0 or above 256, no tiles):
//                    the file is not a valid library;
//   InvalidArgument  the tile size or count is not a decimal number; the message says which;
//   TooLarge         more than 7500 tiles;
//   NotFound, Unreadable  the file cannot be read.
// `header` (and `text`, the header text as stored, when given) are changed only on success.
Status ReadLibraryHeader(const std::string& path, LibraryHeader& header,
                         std::string* text = nullptr);

}  // namespace tz
