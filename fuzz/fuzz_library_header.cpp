// Reading a library file's header from its JPEG markers and EXIF user comment, as the library
// list and the library loader do. An accepted header must carry numbers a library can have.

#include "FuzzSupport.h"
#include "library/LibraryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tz::fuzz::InputFile input(data, size, ".tlc");
    tz::LibraryHeader header;
    std::string text;
    const tz::Status status = tz::ReadLibraryHeader(input.Path(), header, &text);
    if (!status) {
        tz::fuzz::Require(header.TileSize == 0 && header.TileCount == 0 && text.empty(),
                          "a refused header changed the caller's values");
        return 0;
    }
    tz::fuzz::Require(header.TileSize >= 1 && header.TileSize <= tz::kMaxTileSize,
                      "an accepted header has a tile size outside 1..256");
    tz::fuzz::Require(header.TileCount >= 1 && header.TileCount <= tz::kMaxLibraryTiles,
                      "an accepted header has a tile count outside 1..7500");
    tz::fuzz::Require(!text.empty(), "an accepted header has no text");
    return 0;
}
