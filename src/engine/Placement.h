#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Random.h"
#include "base/Status.h"
#include "engine/MeasureBlocks.h"
#include "workspace/Workspace.h"

namespace tz {

// Chooses a library tile for every cell of the TileGrid, column by column from the top left,
// and writes ws.Engine.PlacementGrid (sized to the grid) and ws.Engine.CellList. Each cell is
// measured on ws.SourceOverlay (the source enlarged to the mosaic's size), compared with the
// tiles whose red key is near its own (the window set by the quality bar, the whole library at
// 99), and given one of its best Distance candidates: at random when the Randomize preference
// is on, else by keeping copies of the same tile apart. Quality, distance and Randomize are read
// afresh for every cell; AbortRequested skips the remaining cells. Progress goes to
// the Workspace's front end at the first row of every column, and pending messages run after every
// cell. Cells are measured and ranked on all cores ahead of the choices, which stay in visiting
// order; the result is the same as one cell after the other. Fails (changing nothing) without an
// analysed library, for a grid without cells, or when the picture is smaller than the mosaic.
Status PlaceAllCells(Workspace& ws);

// How candidates are ranked and chosen.
enum class PlacementRule {
    Normal,  // as above, or within the tile usage limits when ws.Prefs.Limits are active
             // (PlaceWithinLimits)
    // The Xtra large renderer's: candidates ranked with the key sort (TileAnalysis's sort of the
    // library keys) instead of the candidate sort, and the tile always drawn at random among the
    // best Distance candidates, whatever Randomize says and without looking at the neighbours.
    Xtra,
};

// As above, with the cells measured on `cells` (a picture of at least the mosaic's size).
Status PlaceAllCells(Workspace& ws, const Picture& cells, PlacementRule rule);

// As above, with the cells' measures given (MeasureGrid's, one for every cell of the grid): for
// pictures measured a band at a time. Fails, changing nothing, as PlaceAllCells does, or when
// the measures do not fit the grid.
Status PlaceMeasuredCells(Workspace& ws, std::vector<BlockMeasure> measures, PlacementRule rule);

// Sizes PlacementGrid and CellList to a grid of columns x rows with every cell empty.
void ClearPlacement(EngineTables& tables, int columns, int rows);

// The tile for cell (column, row) when copies are kept apart: of the best candidates' tiles
// (best first, min(distance, candidates) of them), those met within `distance` cells among the
// cells placed before are crossed out along a square spiral; the last one left wins, or one of
// the survivors but the worst is drawn.
int32_t KeepDistance(const EngineTables& tables, int column, int row, int distance, int gridRows,
                     std::span<const int32_t> bestTiles, Random& rng);

}  // namespace tz
