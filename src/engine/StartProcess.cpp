#include "engine/StartProcess.h"

#include "base/FrontEnd.h"
#include "engine/UsageLimits.h"
#include "lang/Texts.h"
#include "workspace/LogbookActions.h"
#include "workspace/MemoryFigures.h"

namespace tz {
namespace {

constexpr int kReadyText = 77;
constexpr int kNoLibraryText = 212;
constexpr int kTooLargeLogText = 249;

// Puts the create button back when the press has been handled, also by an exception.
class IdleOnExit {
  public:
    IdleOnExit(Workspace& ws, const RenderHooks& hooks) : ws_(ws), hooks_(hooks) {}
    ~IdleOnExit() {
        ws_.Rendering = false;
        if (hooks_.ShowRunning) hooks_.ShowRunning(false);
        ws_.Front->SetStatus(InterfaceText(kReadyText));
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
    if (hooks.XtraLargeRenderer) return hooks.XtraLargeRenderer();
    RenderOutcome outcome;
    outcome.Result =
        Status::Error(ErrorKind::Unsupported, "the Xtra large renderer is not available");
    return outcome;
}

}  // namespace

StartOutcome StartProcess(Workspace& ws, const RenderHooks& hooks) {
    StartOutcome outcome;
    outcome.Size =
        CheckMosaicSize({ws.GridColumns, ws.GridRows}, ws.TileWidth, ws.TileHeight, ws.XtraLargeOn);
    if (outcome.Size.Verdict == SizeVerdict::TooLarge) {
        AddLogLine(ws, InterfaceText(kTooLargeLogText));
        ws.Front->ShowWarning(TooLargeMessage(outcome.Size.LimitMegapixels));
        outcome.Verdict = StartVerdict::TooLarge;
        return outcome;
    }
    if (outcome.Size.Verdict == SizeVerdict::NoCells) {
        ws.Front->ShowWarning(MessageText(Message::GridHasNoCells));
        outcome.Verdict = StartVerdict::NoCells;
        return outcome;
    }
    if (ws.Rendering && !ws.AbortRequested) {
        ws.AbortRequested = true;
    } else if (!ws.Rendering && ws.LibraryCount <= 0) {
        ws.Front->ShowWarning(InterfaceText(kNoLibraryText));
        outcome.Verdict = StartVerdict::NoLibrary;
        return outcome;
    }
    if (!ws.Rendering && !ws.XtraLargeOn && ws.Prefs.Limits.Active()) {
        UsageBounds bounds;
        const int64_t cells = int64_t{ws.GridColumns} * ws.GridRows;
        if (Status fits = UsageBoundsFor(ws.Prefs.Limits, cells, ws.LibraryCount, bounds); !fits) {
            ws.Front->ShowWarning(fits.message());
            outcome.Verdict = StartVerdict::OverLimit;
            return outcome;
        }
    }

    {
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
