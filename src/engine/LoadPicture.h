#pragma once

#include <string>

#include "base/Status.h"
#include "engine/SetSize.h"
#include "workspace/Workspace.h"

namespace tz {

// What a picture load needs besides the file.
struct PictureLoadOptions {
    // The viewer control's size: the three layers' bitmaps are given it.
    int ViewerWidth = 0;
    int ViewerHeight = 0;
    SetSizeHooks Grid;  // for the grid computation that ends the load
};

// What the window applies after a successful load: SourcePicture as the base picture of both
// viewers, the view "Original" checked, zoom to fit, and the items below.
struct PictureLoadOutcome {
    // NotFound, Unreadable, Corrupt, Unsupported, TooLarge or OutOfMemory: nothing changed, the
    // previous picture, its file name and the grid stay.
    Status Result;
    bool Reduced = false;   // the longer side was brought down to MaxSize (Logbook text 217)
    bool Enlarged = false;  // the longer side was below 100 pixels (Logbook text 218)
    // The Enhancement group returns to its first state: its label reads interface text 64, the
    // enhance button has no click action, the views "Mosaic" and "Enhanced" are disabled.
    bool ResetEnhancementGroup = false;
    std::string SizeLabel;  // the Preparation group's size label, e.g. "Size: 1000 x 750"
    std::string Caption;    // the main window's caption: ProductTitle + " - " + SourceName
    SetSizeOutcome Grid;
};

// Loads `file` as the source picture (the caller has asked for it in a dialog, or it is
// SourceFile). The picture is decoded into a picture of its own first, so a file that cannot be
// decoded changes nothing. A longer side above MaxSize is reduced to it, then one below 100
// pixels enlarged to 500 (nearest pixel, no filtering; each logged). On success the program holds
// no mosaic any more (ForgetMosaic), SourceFile,
// SourceName, SourcePicture, SourceWidth and SourceHeight describe the new picture, the
// OverlayLayer is cleared to transparent black, the MosaicLayer to transparent white, the
// GridLayer to transparent, all three of the viewer's size, and the grid is computed anew
// (SizeFromLoad set meanwhile).
PictureLoadOutcome LoadPicture(Workspace& ws, const std::string& file,
                               const PictureLoadOptions& options = {});

// The Preparation group's size label for a picture of that size, e.g. "Size: 1000 x 750".
std::string SourceSizeLabel(int width, int height);

// The viewer layers as a picture load leaves them: the OverlayLayer transparent black, the
// MosaicLayer transparent white, the GridLayer transparent, all `width` x `height`. On OutOfMemory
// none has changed.
Status ResetViewerLayers(Workspace& ws, int width, int height);

}  // namespace tz
