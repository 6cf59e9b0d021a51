#pragma once

#include "base/Status.h"
#include "poster/PosterJob.h"
#include "workspace/Workspace.h"

namespace tz {

// Chooses the poster's tiles as the normal renderer chooses them for the same grid, the same
// source and the same random generator: the source enlarged to the poster's size (fast linear),
// every cell measured on it and the tiles placed by the normal rule (PlaceMeasuredCells, within
// the tile usage limits when ws.Prefs.Limits are active, as PlaceWithinLimits places them). The
// enlarged source is made and measured a band of grid rows at a time and never held whole. Sets
// the Workspace's grid and tile size to the job's and writes ws.Engine.PlacementGrid and
// CellList. The library must be analysed. Progress goes to ws.Front, cells measured
// and then cells placed; AbortRequested skips what is left. Fails, changing no placement, for a
// grid without cells or without memory (OutOfMemory).
Status PlacePosterTiles(Workspace& ws, const PosterJob& job);

}  // namespace tz
