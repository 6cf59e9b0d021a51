#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// The roles of the enhance button. The window shows AutoEnhance with interface text 64 and the
// picture "auto", Undo with interface text 97 and the picture "undo"; a click in the Stop role
// runs AbortAutoEnhance.
enum class EnhanceButtonRole { AutoEnhance, Stop, Undo };

// What the caller supplies to a run.
struct EnhanceHooks {
    // Milliseconds on a clock that does not jump; a steady clock when empty. Tests fix it.
    std::function<int64_t()> Milliseconds;
    // Saves OutputPicture (with its dialog) when the preference Autosave is on; the saving
    // code reports its own failures.
    std::function<void()> Autosave;
    // Folder for the anti-alias work file; the system's temporary folder when empty.
    std::string WorkFolder;
};

// What the window applies when AutoEnhance or UndoEnhancement has returned.
struct EnhanceOutcome {
    bool Ran = false;      // false: EnhanceBusy was set; nothing was done, nothing to apply
    Status Result;         // a failure that ended the run early; the window reports it
    bool Aborted = false;  // the run was stopped
    EnhanceButtonRole ButtonRole = EnhanceButtonRole::AutoEnhance;
    bool ShowEnhancedView = false;            // select and apply "Enhanced picture"; hide the blend
                                              // bar and its label "Enhance"
    bool ReapplyView = false;                 // apply the current view again
    bool UpdateCreationLabels = false;        // after a finished run
    bool ShowBlendBarIfEnhancedView = false;  // undo: blend bar and label back in that view
};

// Enhances the rendered mosaic: anti-alias (preference AntiAlias), blend with the source and
// colorize with the grid colours at the blend bar's strength (Blend, Colorize; the source
// partner first blurred when Blur is on), then sharpen (Sharpen). The result goes into the
// OverlayLayer (24-bit, opaque, master alpha 255) and OutputPicture; Enhanced := 1 after a
// finished run. The four summary lines go to the Logbook, also after a stop. Status texts 27,
// 28, 5 and finally 77 go to ws.Front, which pumps messages between the steps; a Stop
// there (AbortRequested) skips the later steps, and inside the blend the later rows, and puts
// the mosaic back as it was: OutputPicture the mosaic, the OverlayLayer the source at its
// preview strength, no view change. AbortRequested and EnhanceBusy are clear afterwards.
//
// The window gives the button its Stop role and shows the hourglass before the call, and the
// default cursor and the outcome after it. Does nothing while EnhanceBusy is set. Without a
// normal mosaic (MosaicOfMode) gives NotFound with the refusal's text; a mosaic made on another
// grid than the current one, a source or grid picture that does not fit it, or a blend bar
// outside 0..100 gives InvalidArgument; both change nothing. A failure of a step (no memory, no
// work file) ends the run there: OutputPicture keeps its content, no summary is written and the
// button goes back to AutoEnhance.
EnhanceOutcome AutoEnhance(Workspace& ws, const EnhanceHooks& hooks);

// The Stop click while AutoEnhance runs: asks it to stop and lets pending messages run.
void AbortAutoEnhance(Workspace& ws);

// Puts the mosaic back: OutputPicture := MosaicPicture, the OverlayLayer shows SourceOverlay at
// master alpha 50, the button returns to AutoEnhance. Enhanced is left as it is. Does nothing
// while EnhanceBusy is set, which it sets itself meanwhile.
EnhanceOutcome UndoEnhancement(Workspace& ws);

}  // namespace tz
