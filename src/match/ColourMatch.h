#pragma once

#include "base/Status.h"
#include "match/ColourMatchState.h"
#include "workspace/Workspace.h"

namespace tz {

// The colour-match analysis: plots the colours of the source (GridPicture or a sample of
// SourcePicture) and of the library (TileColourMap), compares them and leaves the plots and the
// match texts in `match`. A side whose flag is off keeps its plot; the match is always computed
// anew. The method follows the preference UseRGBPlots: hue plots when it is on, YCbCr plots
// (CharacterizeLibraryAlt) when it is off.
//
// Re-entry: a request while an analysis runs (ws.MatchRunning) is dropped and returns Ok; the hue
// method also clears MatchRunning and MatchStale then. A completed analysis clears both. On
// failure (a plot control without size: InvalidArgument; memory: OutOfMemory) both flags are
// cleared and `match` is left as the last completed analysis left it.
Status CharacterizeLibrary(Workspace& ws, ColourMatchState& match, bool redrawSource,
                           bool redrawLibrary);

// The YCbCr method alone. Lets no window messages run.
Status CharacterizeLibraryAlt(Workspace& ws, ColourMatchState& match, bool redrawSource,
                              bool redrawLibrary);

}  // namespace tz
