#pragma once

#include <cstdint>
#include <functional>

#include "base/FrontEnd.h"
#include "base/Status.h"
#include "engine/LoadPicture.h"
#include "engine/RenderClock.h"
#include "engine/TileAnalysis.h"
#include "workspace/Workspace.h"

namespace tz {

// What the window applies after a rendering.
struct RenderOutcome {
    // A failure that ended the run, with the notices for the user. After OutOfMemory, Logbook
    // text 248 has been added, the warning of texts 246 and 247 comes with it and the source
    // picture has been reloaded.
    Status Result;
    // A new mosaic was drawn whole: MosaicLayer, MosaicPicture and OutputPicture hold it; check
    // the view "Mosaic picture" and switch to it.
    bool MosaicDrawn = false;
    // The run ended normally: zoom to fit (the zoom bar's minimum from the enlarged source),
    // enable the views "Mosaic" and "Enhanced", make Auto enhance the enhance button's action
    // and refresh the labels.
    bool Finished = false;
    bool Stopped = false;  // a stop request (or a memory failure) ended the run early
    // The source was loaded again from SourceFile: show it as the base picture again.
    bool SourceReloaded = false;
    PictureLoadOutcome Reload;
};

// What a rendering asks of the window and of other parts of the program; every hook is optional.
struct RenderHooks {
    // The create button's running state: true shows the progress bar, the caption "Stop !",
    // button image 6 and the hourglass; false the caption "Create mosaic", image 5, the default
    // cursor and hides the progress bar.
    std::function<void(bool running)> ShowRunning;
    // True while the main window's blend bar is hidden (an enhanced result is on view); the
    // enhancement is then undone before the run.
    std::function<bool()> BlendBarHidden;
    std::function<void()> UndoEnhancement;
    // Saves the finished mosaic when the preference Autosave is on (the window program: a normal
    // mosaic with its dialog, an Xtra large one without, see AutoSaveXtraMosaic).
    std::function<void()> AutoSave;
    // The Xtra large renderer (RenderXtraLarge with the Xtra large viewer's picture), run
    // instead of the normal one in Xtra large mode.
    std::function<RenderOutcome()> XtraLargeRenderer;
    AnalysisHooks Analysis;     // for the library analysis when it is still pending
    PictureLoadOptions Reload;  // for reloading the source after a memory failure
    RenderClock Clock;
    // Called once for every tile cut from the TileSheet and scaled, with its number.
    std::function<void(int32_t tile)> TileScaled;
    // Adds the likeness report (Likeness.h) to the Logbook after the summary of a finished
    // mosaic. The front ends ask for it; it costs a pass over the mosaic and the source.
    bool LikenessReport = false;
};

// The normal renderer: enlarges SourcePicture to the mosaic's size (grid x tile size, fast
// linear), writes the summary head, puts the enlarged source into the MosaicLayer and the
// OverlayLayer, analyses the library if that is still pending, places a tile in every cell and
// draws each distinct tile once into a picture of its own. Only when that picture is whole does
// it become MosaicPicture (OutputPicture and the MosaicLayer share it, SourceOverlay is the
// enlarged source, Enhanced is clear) and the Workspace's Mosaic record (MosaicDrawn); then the
// AutoSave hook and the rest of the summary follow. A run that stops or fails before that keeps
// the mosaic the program held, and the layers show it again. The grid and tile size are those of
// the start; moving the bars meanwhile changes only the next run. Rendering is set meanwhile;
// AbortRequested (a stop press while messages run) skips the remaining work. Running out of
// memory anywhere is reported to the user, and the source is reloaded from its file at the end
// (which, as any picture load, leaves no mosaic). Rendering and AbortRequested are clear
// afterwards in every case.
RenderOutcome RenderMosaic(Workspace& ws, const RenderHooks& hooks);

}  // namespace tz
