#pragma once

#include <vector>

#include "base/Status.h"
#include "engine/MeasureBlocks.h"
#include "workspace/Workspace.h"

namespace tz {

// The placement under tile usage limits (ws.Prefs.Limits): an optimal assignment instead of the
// choice cell by cell. Every cell, measured as the normal placement measures it (`measures`, one
// for every cell of the grid, as MeasureGrid gives them), may take one of its best candidates of
// the whole library (by the same colour difference) or its fall-back tile: cells and tiles both
// ranked by brightness, the cell of rank r takes the tile of rank r x tiles / cells, which alone
// meets the limits. Of these choices the one with the least total colour difference within the
// limits (UsageBoundsFor) is taken, then copies closer than Distance are moved apart by
// SpreadCopies; the same for the same input, Randomize and quality do not take part. The
// candidates are ranked, the assignment solved and the copies moved apart on a thread of its own
// (RunWorkAside) while messages run, the progress bar's first half following the ranking; a stop
// ends the placement at once. Writes ws.Engine.PlacementGrid and CellList as PlaceAllCells does;
// a placement stopped before its end leaves every cell empty. Fails, changing nothing, when the
// limits cannot be met (TooLarge, see UsageBoundsFor); the caller has checked the library, the
// grid and the measures.
Status PlaceWithinLimits(Workspace& ws, std::vector<BlockMeasure> measures);

}  // namespace tz
