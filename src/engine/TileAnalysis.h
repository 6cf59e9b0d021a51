#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// What the analysis calls when it is done; both optional, so the engine does not depend on the
// colour match or the window.
struct AnalysisHooks {
    // Run after a successful analysis when the main window has finished its creation: the colour
    // match of the library.
    std::function<void()> ColourMatch;
    // Run at the very end in every case: the main window's label refresh.
    std::function<void()> RefreshLabels;
};

// What the analysis found beyond the tables.
struct AnalysisReport {
    // Tiles whose TileSheet cell lies wholly or partly outside the decoded TileSheet (a short
    // picture, or a count above the sheet's cells). Their missing pixels were measured as black.
    int TilesOutsideSheet = 0;
};

// Measures every tile of the loaded library (ws.TileSheet, ws.LibraryTileSize,
// ws.LibraryCount), sorts the tiles by red key, builds RedIndex and paints ws.TileColourMap.
// Fills ws.Engine; reports progress and the status text through ws.Front. Clears
// ws.AnalysisPending at the end, also after a failure (only running out of memory fails).
Status AnalyzeLib(Workspace& ws, const AnalysisHooks& hooks = {}, AnalysisReport* report = nullptr);

// RedIndex from the sorted keys (sortedKeys[1..count]; [0] unused): for each red value v the
// first sorted position whose key rounds to v, the gaps filled with rounded midpoints.
std::array<int32_t, 256> BuildRedIndex(std::span<const int32_t> sortedKeys, int32_t count);

}  // namespace tz
