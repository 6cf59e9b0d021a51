#pragma once

#include "base/Picture.h"

namespace tz {

// A white TileSheet of sheetSide x sheetSide cells of tileSize pixels.
void MakeWhiteTileSheet(Picture& sheet, int sheetSide, int tileSize);

// Draws a tileSize x tileSize tile into the cell of tile k (counted from 0).
void DrawTileIntoCell(Picture& sheet, const Picture& tile, int k, int sheetSide);

// Lays the first `tileCount` tiles of `sheet` (laid out with `oldSide` cells an edge) out anew
// with SheetSide(tileCount) cells an edge, in the same order; the rest of the new sheet is
// white. Every tile read must lie inside `sheet`.
void RelayoutTileSheet(Picture& sheet, int tileSize, int oldSide, int tileCount);

}  // namespace tz
