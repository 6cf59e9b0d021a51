/*
 * Handles a press of the create button. CheckStart runs the size check and then refuses with a
 * warning, turns a press during a running render into a stop request, or lets the press through.
 * StartProcess returns at once on a refusal. Otherwise an IdleOnExit guard, scoped to the run,
 * puts the workspace and front end back to idle when the block ends, even by an exception, and
 * RunRenderer picks the renderer by XtraLargeOn.
 */
#include "engine/StartProcess.h"

#include "base/FrontEnd.h"
#include "engine/UsageLimits.h"
#include "lang/NoticeText.h"
#include "workspace/LogbookActions.h"
#include "workspace/MemoryFigures.h"

namespace tz {
namespace {

// Puts the create button back when the press has been handled, also by an exception.
class IdleOnExit {
  public:
    IdleOnExit(Workspace& ws, const RenderHooks& hooks) : ws_(ws), hooks_(hooks) {}
    // Runs for a stop request as well as for a finished render, so Rendering is clear and the
    // status reads Ready in every case that was not refused.
    ~IdleOnExit() {
        ws_.Rendering = false;
        if (hooks_.ShowRunning) hooks_.ShowRunning(false);
        ws_.Front->SetStatus(InterfaceText(TextId::Ready));
        ws_.Front->HideProgress();
    }
    IdleOnExit(const IdleOnExit&) = delete;
    IdleOnExit& operator=(const IdleOnExit&) = delete;

  private:
    Workspace& ws_;
    const RenderHooks& hooks_;
};

RenderOutcome RunRenderer(Workspace& ws, const RenderHooks& hooks) {
    if (!ws.XtraLargeOn) return RenderMosaic(ws, hooks);
    // Without the hook the outcome carries an Unsupported error, yet StartProcess still reports
    // the verdict Started.
    if (hooks.XtraLargeRenderer) return hooks.XtraLargeRenderer();
    RenderOutcome outcome;
    outcome.Result =
        Status::Error(ErrorKind::Unsupported, "the Xtra large renderer is not available");
    return outcome;
}

// Why the create button may not start a run now, with the warning for the user; Ok when it
// may. `outcome` gets the size check and the verdict of a refusal.
Status CheckStart(Workspace& ws, StartOutcome& outcome) {
    outcome.Size =
        CheckMosaicSize({ws.GridColumns, ws.GridRows}, ws.TileWidth, ws.TileHeight, ws.XtraLargeOn);
    if (outcome.Size.Verdict == SizeVerdict::TooLarge) {
        AddLogLine(ws, InterfaceText(TextId::TooLargeMosaicWarning));
        outcome.Verdict = StartVerdict::TooLarge;
        return Status::Error(ErrorKind::TooLarge, "the mosaic would be too large")
            .Tell(TooLargeNotice(outcome.Size.LimitMegapixels));
    }
    if (outcome.Size.Verdict == SizeVerdict::NoCells) {
        outcome.Verdict = StartVerdict::NoCells;
        return Status::Error(ErrorKind::InvalidArgument, "the grid has no cells")
            .Tell(Notice::Warning().Add(Numbered(Message::GridHasNoCells)));
    }
    // A second press during a render only asks it to stop. A press while it is already stopping
    // skips this branch and the library check, and reaches StartProcess with AbortRequested set.
    if (ws.Rendering && !ws.AbortRequested) {
        ws.AbortRequested = true;
    } else if (!ws.Rendering && ws.LibraryCount <= 0) {
        outcome.Verdict = StartVerdict::NoLibrary;
        return Status::Error(ErrorKind::InvalidArgument, "no library is loaded")
            .Tell(Notice::Warning().Add(Numbered(TextId::LoadValidLibraryFirst)));
    }
    if (!ws.Rendering && !ws.XtraLargeOn && ws.Prefs.Limits.Active()) {
        UsageBounds bounds;
        // Widened to 64 bits before multiplying: 50000 x 50000 cells is 2.5 billion, past the
        // range of int.
        const int64_t cells = int64_t{ws.GridColumns} * ws.GridRows;
        if (Status fits = UsageBoundsFor(ws.Prefs.Limits, cells, ws.LibraryCount, bounds); !fits) {
            outcome.Verdict = StartVerdict::OverLimit;
            return fits;
        }
    }
    return Status::Ok();
}

}  // namespace

StartOutcome StartProcess(Workspace& ws, const RenderHooks& hooks) {
    StartOutcome outcome;
    outcome.Refusal = CheckStart(ws, outcome);
    if (!outcome.Refusal) return outcome;

    {
        // Destroyed at the closing brace, before ShowMemoryFigures, so the figures are shown after
        // the idle state is restored.
        const IdleOnExit idle(ws, hooks);
        if (hooks.ShowRunning) hooks.ShowRunning(true);
        if (ws.AbortRequested) {
            outcome.Verdict = StartVerdict::StopRequest;
        } else {
            outcome.Render = RunRenderer(ws, hooks);
            outcome.Verdict = StartVerdict::Started;
        }
        outcome.EnhanceButtonReady = true;
        ws.Enhanced = false;
    }
    ShowMemoryFigures(*ws.Front);
    return outcome;
}

}  // namespace tz
