#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "base/Picture.h"
#include "workspace/EngineTables.h"
#include "workspace/Workspace.h"

namespace tz {

// How the placed tiles are drawn into the mosaic.
struct TileDrawing {
    int TileWidth = 0;
    int TileHeight = 0;
    int GridRows = 0;
    // Tiles are scaled by a plain stretch (nearest pixel) when set, else resampled with the fast
    // linear filter (the preference "High quality resize").
    bool Fast = true;
    // Called once for every tile cut from the TileSheet and scaled, with its number.
    std::function<void(int32_t tile)> TileScaled;
    // The percentage of the picture's own colour kept under every tile pixel (the Xtra large
    // enhancement): pixel := round((share x pixel + (100 - share) x tile) / 100), halves to
    // even. 0 copies the tiles unchanged.
    int SourceShare = 0;
    // Room for the tiles scaled to cell size that are held at once; the tiles of a larger
    // library are scaled and drawn in groups that fit.
    int64_t ScaledTileBytes = int64_t{64} << 20;
};

// The cell list (entry 0 unused) sorted by tile number with the candidate sort, the cell
// numbers moving along, so that all cells of one tile are neighbours. Entry 0 stays unused.
std::vector<PlacedCell> SortCellsByTile(std::span<const PlacedCell> cellList);

// Cuts tile `tile` (from 1) of the TileSheet into `dest`, tileSize pixels square: the sheet is
// filled column by column, SheetSide = round(sqrt(libraryCount + 1)) cells a column. Pixels
// outside the sheet read black.
void CutTile(const Picture& sheet, int libraryCount, int tileSize, int32_t tile, Picture& dest);

// Draws the cells of `sorted` (a cell list sorted by tile, entry 0 unused) into ws.MosaicPicture:
// each distinct tile is cut from ws.TileSheet and scaled to the cell size once (TileScaled is
// told in the list's order), then copied into all its cells, grid row by grid row, on all cores.
// Between bands of grid rows the progress goes to the Workspace's front end and pending messages
// run. Once AbortRequested is set the remaining cells are skipped. Skipped entries (tile 0) and
// cells outside the picture are left alone. Throws std::bad_alloc when memory runs out.
void DrawPlacedTiles(Workspace& ws, std::span<const PlacedCell> sorted, const TileDrawing& drawing);
// The same into `mosaic` instead of ws.MosaicPicture.
void DrawPlacedTiles(Workspace& ws, std::span<const PlacedCell> sorted, const TileDrawing& drawing,
                     Picture& mosaic);

}  // namespace tz
