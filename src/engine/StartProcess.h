#pragma once

#include "engine/Grid.h"
#include "engine/Renderer.h"
#include "workspace/Workspace.h"

namespace tz {

// How a press of the create button was handled.
enum class StartVerdict {
    TooLarge,     // the size check refused: Logbook text 249, the warning TooLargeNotice
    NoCells,      // the grid has no columns or no rows: nothing to create; a warning says why
    NoLibrary,    // no library is loaded: the warning of interface text 212
    OverLimit,    // the tile usage limits cannot be met on this grid: a warning names the
                  // smallest maximum use that works (normal renderer only)
    StopRequest,  // a rendering was running (or stopping): it was asked to stop
    Started,      // a renderer ran (see Render)
};

struct StartOutcome {
    StartVerdict Verdict = StartVerdict::Started;
    // Why the press was refused, with the warning for the user; Ok when it was not.
    Status Refusal;
    SizeCheck Size;
    RenderOutcome Render;  // when Started
    // The press was not refused: enable the enhance button, give it image 3 and make Auto
    // enhance its click action (Enhanced is clear).
    bool EnhanceButtonReady = false;
};

// The create button (`StartBtn`). Runs the size check first (also for a stop press). A press
// while a rendering runs, whose messages let it come here again, sets AbortRequested and returns
// at once; the running call then winds down. Otherwise runs the Xtra large renderer in Xtra large
// mode, else the normal one; creating a mosaic without a library is refused. Afterwards, in every
// case that was not refused, Rendering is clear, the status panel reads "Ready", the running
// state is shown off and the memory figures are refreshed.
StartOutcome StartProcess(Workspace& ws, const RenderHooks& hooks = {});

}  // namespace tz
