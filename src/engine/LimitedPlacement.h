#pragma once

#include "base/Picture.h"
#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// The placement under tile usage limits (ws.Prefs.Limits): an optimal assignment instead of the
// choice cell by cell. Every cell is measured on `cells` as the normal placement measures it and
// may take one of its best candidates of the whole library (by the same colour difference) or
// its fall-back tile: cells and tiles both ranked by brightness, the cell of rank r takes the
// tile of rank r x tiles / cells, which alone meets the limits. Of these choices the one with the
// least total colour difference within the limits (UsageBoundsFor) is placed, the same for the
// same input; Randomize, quality and distance do not take part. Writes ws.Engine.PlacementGrid
// and CellList as PlaceAllCells does; AbortRequested before the choice leaves every cell empty.
// Fails, changing nothing, when the limits cannot be met (TooLarge, see UsageBoundsFor); the
// caller has checked the library, the grid and the picture.
Status PlaceWithinLimits(Workspace& ws, const Picture& cells);

}  // namespace tz
