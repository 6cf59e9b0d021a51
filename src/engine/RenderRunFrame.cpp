/*
 * Runs a renderer's stages inside one frame that turns exceptions into a status, reports a lack of
 * memory once, and always cleans up; subclasses supply the stages and endings.
 */
#include "engine/RenderRunFrame.h"

#include <exception>
#include <new>

#include "engine/LoadPicture.h"
#include "lang/NoticeText.h"
#include "workspace/LogbookActions.h"
#include "workspace/MemoryFigures.h"

namespace tz {

RenderRunFrame::RenderRunFrame(Workspace& ws, const RenderHooks& hooks)
    : ws_(ws), hooks_(hooks), frontEnd_(*ws.Front) {}

RenderOutcome RenderRunFrame::Run() {
    ws_.Rendering = true;
    Status status;
    try {
        status = RunStages();
    } catch (const std::bad_alloc&) {
        status = Status::Error(ErrorKind::OutOfMemory, "not enough memory for the mosaic");
    } catch (const std::exception& error) {
        status = Status::Error(ErrorKind::InvalidArgument, error.what());
    }
    // Comes before the warning check, so a first memory failure raised as an exception sets
    // reloadNeeded_ and the result still carries the warning.
    if (status.kind() == ErrorKind::OutOfMemory) RecoverFromMemoryFailure();
    if (reloadNeeded_)
        status.Tell(Notice::Warning()
                        .Add(Numbered(TextId::MosaicTooLargeError))
                        .Add(Numbered(TextId::ReduceSizeAndRetry)));
    // A failure of any other kind skips Finish; NoMosaicDrawn still runs.
    if (status.ok() || status.kind() == ErrorKind::OutOfMemory) Finish();
    if (!outcome_.MosaicDrawn) NoMosaicDrawn();
    CleanUp();
    outcome_.Result = status;
    return outcome_;
}

void RenderRunFrame::RecoverFromMemoryFailure() {
    // A stage may already have called this, so a second failure in the run logs nothing more.
    if (reloadNeeded_) return;
    AddLogLine(ws_, InterfaceText(TextId::TooLargeMosaicError));
    ws_.Rendering = false;
    ws_.AbortRequested = true;
    ShowMemoryFigures(frontEnd_);
    reloadNeeded_ = true;
}

void RenderRunFrame::CleanUp() {
    if (reloadNeeded_) ReloadSource();
    frontEnd_.SetProgress(0);
    // Cleared after the reload so the next run starts with none pending.
    reloadNeeded_ = false;
    ws_.Rendering = false;
    ws_.AbortRequested = false;
}

void RenderRunFrame::ReloadSource() {
    outcome_.Reload = LoadPicture(ws_, ws_.SourceFile, hooks_.Reload);
    if (!outcome_.Reload.Result.ok()) return;
    outcome_.SourceReloaded = true;
    ws_.MosaicLayer.Bitmap.Assign(ws_.SourcePicture);
    ws_.OverlayLayer.Bitmap.Assign(ws_.SourcePicture);
}

}  // namespace tz
