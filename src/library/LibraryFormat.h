#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Status.h"

namespace tz {

// A library file is a JPEG picture, the TileSheet, whose EXIF user comment holds the
// LibraryHeader "S size=0072 number=1225". The TileSheet is a square of SheetSide x SheetSide
// cells of s x s pixels, filled column by column; cells without a tile are white.

constexpr int kMaxLibraryTiles = 7500;  // the tile analysis has room for this many tiles
constexpr int kMaxTileSize = 256;

// Cells along each edge of the TileSheet for `tileCount` tiles: round(sqrt(n + 1)).
int SheetSide(int tileCount);

// The numbers a LibraryHeader carries.
struct LibraryHeader {
    char ShapeLetter = 'S';
    int TileSize = 0;
    int TileCount = 0;
};

// "%s size=%4.4d number=%4.4d": 23 characters for the builder's ranges.
std::string FormatLibraryHeader(const LibraryHeader& header);

// The EXIF user comment that carries `text`: "UNICODE" and a zero byte, the text in UTF-16
// little-endian, and a 16-bit zero (56 bytes for a 23-character header).
std::vector<uint8_t> MakeUserComment(const std::string& text);

// The text of an EXIF user comment whose character code is "UNICODE" (UTF-16 little-endian),
// "ASCII" or undefined (eight zero bytes). The text ends at the first zero character or at the
// end of the data. Characters outside ASCII stand as '?', so every character keeps its position.
// A comment of eight bytes or fewer, or with another character code, gives an empty text.
std::string UserCommentText(const std::vector<uint8_t>& comment);

// Reads the ShapeLetter (character 1), the tile size (characters 8 to 11) and the tile count
// (characters 20 to 23) of a header text; the words between them are not checked. Returns
// Corrupt for an empty text and InvalidArgument, naming the characters, when either number is
// not four decimal digits (also when the text is too short to hold them).
Status ParseLibraryHeader(const std::string& text, LibraryHeader& header);

// Refuses numbers no library can have: more than 7500 tiles (TooLarge), a tile size of 0 or
// above 256, or no tiles at all (Corrupt).
Status ValidateLibraryHeader(const LibraryHeader& header);

// Top-left pixel of the cell of tile k (counted from 0): column k div SheetSide, row k mod
// SheetSide.
struct CellOrigin {
    int64_t X = 0;
    int64_t Y = 0;
};
CellOrigin TileCellOrigin(int k, int tileSize, int sheetSide);

// Whether the whole cell of tile k lies inside a picture of the given size. A tile whose cell
// does not has no pixels and must never be read.
bool TileCellInPicture(int k, int tileSize, int sheetSide, int pictureWidth, int pictureHeight);

// How many tiles, counted from the first, have their cells wholly inside the picture when
// `tileCount` tiles are laid out on it.
int TilesInPicture(int tileCount, int tileSize, int pictureWidth, int pictureHeight);

// The largest count not above `tileCount` whose SheetSide has a cell for every tile:
// min(n, SheetSide(n)^2). 5 gives 4; 8 gives 8.
int CountThatFitsCells(int tileCount);

// Maximum of the main window's tile-size bar for a library of tile size s:
// (round(1.2 s) div 4) * 4.
int TileSizeBarMaximum(int tileSize);

}  // namespace tz
