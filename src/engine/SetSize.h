#pragma once

#include <functional>

#include "base/Status.h"
#include "engine/Grid.h"
#include "workspace/Workspace.h"

namespace tz {

// What the grid computation asks of the window; every hook is optional.
struct SetSizeHooks {
    // The main window's label refresh (UpdateLabels), run once the new grid is known.
    std::function<void()> RefreshLabels;
    // True while the toolbox window is showing with one of its two colour-match pages active.
    std::function<bool()> MatchPageShowing;
    // The colour match of the toolbox, for the source picture only.
    std::function<void()> ColourMatch;
};

// What the window applies after the grid computation.
struct SetSizeOutcome {
    // A failure to renew GridPicture (no memory); it is then empty. The grid itself is set.
    Status Result;
    bool GridChanged = false;         // columns or rows differ from before
    bool GridPictureRenewed = false;  // GridPicture was resampled anew
    // The grid changed: disable the enhance button, give it image 3 and Auto enhance as its
    // click action.
    bool ResetEnhanceButton = false;
    // The toolbox part ran: colour the tile size label red when SizeLabelRed, black otherwise.
    bool SizeLabelChecked = false;
    bool SizeLabelRed = false;  // the tile size is larger than the library's tiles
};

// The grid the bars give for the loaded picture size: tile size from SizeBar, magnification from
// AmountBar and XXLBar, SourceWidth x SourceHeight as loaded (never the enlarged picture).
GridSize CurrentGrid(const Workspace& ws);

// The grid computation, run when the tile size, amount or oversize bar moves and after every
// picture load (SizeFromLoad set). Sets TileWidth = TileHeight from SizeBar and the grid; renews
// GridPicture (SourcePicture resampled to one pixel a cell, fast linear) when the grid changed or
// a picture was loaded; sets MatchStale. Only when the grid changed, SetSizeBusy is clear and a
// colour-match page is showing: redraws the grid dots into ws.GridLayer (preference ShowGrid),
// checks the tile size label, and runs the colour match when the main window is created, the
// computation follows a load and the preference AutoPictureMatch is on. SetSizeBusy guards that
// part against re-entry (the colour match lets messages run) and is clear again afterwards.
SetSizeOutcome SetSize(Workspace& ws, const SetSizeHooks& hooks = {});

}  // namespace tz
