#pragma once

#include <cstdint>

#include "base/FrontEnd.h"
#include "base/Status.h"
#include "engine/Renderer.h"
#include "workspace/Workspace.h"

namespace tz {

// The frame both renderers' runs share. Run() sets Rendering and runs the stages; a lack of
// memory or any other exception ends them as a failed status. A lack of memory is reported once
// (Logbook text 248, the warning of texts 246 and 247, the run stopped, the memory figures shown)
// and the source picture is read again at the end. After stages that succeeded or ran out of
// memory the renderer finishes its summary; a run that drew no mosaic lets it show what stands
// instead. Last, in every case, the progress bar goes to 0 and Rendering and AbortRequested clear.
class RenderRunFrame {
  public:
    virtual ~RenderRunFrame() = default;
    RenderRunFrame(const RenderRunFrame&) = delete;
    RenderRunFrame& operator=(const RenderRunFrame&) = delete;

    RenderOutcome Run();

  protected:
    RenderRunFrame(Workspace& ws, const RenderHooks& hooks);

    virtual Status RunStages() = 0;
    // After stages that succeeded or ran out of memory: the end of the summary, or the stop.
    virtual void Finish() = 0;
    // A run that drew no mosaic: what the viewer shows instead.
    virtual void NoMosaicDrawn() = 0;
    // The last step of every run.
    virtual void CleanUp();
    // Logs a mosaic too large for memory, once a run; the run's result then warns the user, and
    // the source is read again at the end.
    void RecoverFromMemoryFailure();

    Workspace& ws_;
    const RenderHooks& hooks_;
    FrontEnd& frontEnd_;
    RenderOutcome outcome_;
    int64_t t0_ = 0;  // the analysis began
    int64_t t1_ = 0;  // the creation began

  private:
    // The end of a run that could not show its enlarged source: the source picture loaded again
    // from SourceFile and put back into the mosaic and overlay layers.
    void ReloadSource();

    bool reloadNeeded_ = false;
};

}  // namespace tz
