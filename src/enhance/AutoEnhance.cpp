#include "enhance/AutoEnhance.h"

#include <chrono>
#include <new>
#include <utility>

#include "base/FrontEnd.h"
#include "engine/CurrentMosaic.h"
#include "enhance/AntiAlias.h"
#include "enhance/BlendColorize.h"
#include "enhance/Blur.h"
#include "enhance/EnhanceSummary.h"
#include "enhance/Sharpen.h"
#include "lang/Texts.h"

namespace tz {
namespace {

constexpr int kAntiAliasFactor = 2;
constexpr int kBlurCount = 2;  // three passes
constexpr int kTextRemovingArtefacts = 27, kTextImprovingColors = 28, kTextMosaicPicture = 5,
              kTextReady = 77;
constexpr int kEnhancedMasterAlpha = 255, kPreviewMasterAlpha = 50;

int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Announce(FrontEnd& frontEnd, int text) {
    frontEnd.SetStatus(InterfaceText(text));
    frontEnd.PumpMessages();
}

Status CheckInputs(const Workspace& ws) {
    auto invalid = [](const char* what) { return Status::Error(ErrorKind::InvalidArgument, what); };
    if (Status held = MosaicOfMode(ws); !held) return held;
    if (!AvailableMosaicActions(ws).Enhance) return invalid("the mosaic was made on another grid");
    const Picture& mosaic = ws.MosaicPicture;
    if (mosaic.Empty() || mosaic.Format() != PixelFormat::Bgr24) return invalid("no mosaic");
    if (ws.BlendBar.Position < 0 || ws.BlendBar.Position > 100)
        return invalid("blend strength not 0..100");
    const Picture& source = ws.SourceOverlay;
    if (ws.Prefs.Blend && (source.Width() != mosaic.Width() || source.Height() != mosaic.Height() ||
                           source.Format() != PixelFormat::Bgr24))
        return invalid("the source picture does not match the mosaic");
    if (ws.Prefs.Colorize && (ws.GridPicture.Empty() || ws.TileWidth <= 0 || ws.TileHeight <= 0))
        return invalid("no grid picture or tile size to colorize with");
    return Status::Ok();
}

// Step "improving colors": blend and colorize `a`. The blend partner is SourceOverlay, or a
// blurred copy of it when Blur is on (only the blend reads it, so without Blend the blur is
// skipped: it could not change the result).
Status ImproveColors(Workspace& ws, Picture& a) {
    const Preferences& prefs = ws.Prefs;
    if (!prefs.Blend && !prefs.Colorize) return Status::Ok();
    Picture blurred;
    if (prefs.Blend && prefs.Blur) {
        blurred = ws.SourceOverlay.Clone();
        BlurPasses(blurred, kBlurCount);
    }
    const Picture& partner = blurred.Empty() ? ws.SourceOverlay : blurred;
    const BlendOptions options{ws.BlendBar.Position, prefs.Blend, prefs.Colorize};
    return BlendAndColorize(a, partner, ws.GridPicture, ws.TileWidth, ws.TileHeight, options,
                            ws.AbortRequested, *ws.Front);
}

// Works A (a copy of the mosaic) through the chosen steps, pausing for messages between them,
// and hands it to the OverlayLayer and OutputPicture unless stopped. Returns early on a failure;
// A and its copies are freed on return.
Status EnhanceMosaic(Workspace& ws, const EnhanceHooks& hooks) {
    Picture a = ws.MosaicPicture.Clone();
    ws.EnhanceBusy = true;
    ws.Front->SetProgress(0);
    Announce(*ws.Front, kTextRemovingArtefacts);
    if (ws.Prefs.AntiAlias) {
        if (Status s = AntiAliasPicture(a, kAntiAliasFactor, hooks.WorkFolder, *ws.Front); !s)
            return s;
    }
    if (!ws.AbortRequested) {
        Announce(*ws.Front, kTextImprovingColors);
        if (Status s = ImproveColors(ws, a); !s) return s;
    }
    if (!ws.AbortRequested) {
        Announce(*ws.Front, kTextMosaicPicture);
        if (ws.Prefs.Sharpen) {
            const Picture unsharpened = std::move(a);
            if (Status s = SharpenInto(unsharpened, a); !s) return s;
        }
        ws.OverlayLayer.Bitmap.Assign(a);
    }
    if (!ws.AbortRequested) {
        ws.OutputPicture = std::move(a);
        if (ws.Prefs.Autosave && hooks.Autosave) hooks.Autosave();
        ws.Front->PumpMessages();
    }
    return Status::Ok();
}

// After the picture work, stopped or not: the summary; for a finished run the enhanced view and
// the Undo role, for a stopped one the mosaic and its blend preview as they were before.
void ReportRun(Workspace& ws, int64_t elapsedMs, EnhanceOutcome& outcome) {
    for (const std::string& line : EnhancementSummary(ws.Prefs, ws.BlendBar.Position, elapsedMs))
        ws.Log.Add(line);
    if (ws.AbortRequested) {
        ws.OverlayLayer.Bitmap.Assign(ws.SourceOverlay);
        ws.OutputPicture.Assign(ws.MosaicPicture);
        return;
    }
    ws.OverlayLayer.MasterAlpha = kEnhancedMasterAlpha;
    outcome.ShowEnhancedView = true;
    outcome.ButtonRole = EnhanceButtonRole::Undo;
    outcome.UpdateCreationLabels = true;
    ws.Enhanced = true;
}

// The clean-up that ends every run, also a stopped or failed one.
void FinishRun(Workspace& ws, EnhanceOutcome& outcome) {
    outcome.Aborted = ws.AbortRequested;
    if (outcome.Aborted || !outcome.Result) {
        outcome.ButtonRole = EnhanceButtonRole::AutoEnhance;
        outcome.ReapplyView = true;
    }
    ws.Front->SetStatus(InterfaceText(kTextReady));
    ws.Front->HideProgress();
    ws.AbortRequested = false;
    ws.EnhanceBusy = false;
}

}  // namespace

EnhanceOutcome AutoEnhance(Workspace& ws, const EnhanceHooks& hooks) {
    EnhanceOutcome outcome;
    if (ws.EnhanceBusy) return outcome;
    outcome.Ran = true;
    outcome.Result = CheckInputs(ws);
    if (!outcome.Result) return outcome;
    const std::function<int64_t()> clock =
        hooks.Milliseconds ? hooks.Milliseconds : SteadyMilliseconds;
    const int64_t startMs = clock();
    ws.Enhanced = false;
    try {
        outcome.Result = EnhanceMosaic(ws, hooks);
        if (outcome.Result) ReportRun(ws, clock() - startMs, outcome);
    } catch (const std::bad_alloc&) {
        outcome.Result = Status::Error(ErrorKind::OutOfMemory, "no memory to enhance the mosaic");
    }
    FinishRun(ws, outcome);
    return outcome;
}

void AbortAutoEnhance(Workspace& ws) {
    ws.AbortRequested = true;
    ws.Front->PumpMessages();
}

EnhanceOutcome UndoEnhancement(Workspace& ws) {
    EnhanceOutcome outcome;
    if (ws.EnhanceBusy) return outcome;
    outcome.Ran = true;
    ws.EnhanceBusy = true;
    ws.OverlayLayer.Bitmap.Assign(ws.SourceOverlay);
    ws.OutputPicture.Assign(ws.MosaicPicture);
    ws.OverlayLayer.MasterAlpha = kPreviewMasterAlpha;
    outcome.ShowBlendBarIfEnhancedView = true;
    outcome.ReapplyView = true;
    outcome.ButtonRole = EnhanceButtonRole::AutoEnhance;
    ws.EnhanceBusy = false;
    return outcome;
}

}  // namespace tz
