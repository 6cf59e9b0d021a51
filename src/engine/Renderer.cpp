/*
 * Runs one normal mosaic rendering through a RenderRun object built for each call. The stages
 * resize the source, log the summary head, analyse the library if needed, place a tile in every
 * cell of a separate copy of the enlarged source and draw the tiles into a separate picture. Both
 * pictures pass to the Workspace only once the drawing is whole. Run turns std::bad_alloc into an
 * OutOfMemory status and any other std::exception into InvalidArgument, then always runs the same
 * tail to restore the held mosaic and clean up. The geometry is read once into a RenderJob, and
 * JobGeometryScope lends it back to the Workspace while placement reads it.
 */
#include "engine/Renderer.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "engine/CurrentMosaic.h"
#include "engine/DrawTiles.h"
#include "engine/Grid.h"
#include "engine/Likeness.h"
#include "engine/Placement.h"
#include "engine/RenderSummary.h"
#include "engine/RenderTexts.h"
#include "engine/SetSize.h"
#include "lang/Texts.h"
#include "resample/Resample.h"
#include "workspace/LogbookActions.h"
#include "workspace/MemoryFigures.h"

namespace tz {
namespace {

// The mosaic's geometry, fixed when the run starts.
struct RenderJob {
    GridSize Grid;
    int TileWidth = 0;
    int TileHeight = 0;

    // Pixel size of the mosaic: a 99 x 74 grid of 36 px tiles gives 3564 x 2664.
    int Width() const { return Grid.Columns * TileWidth; }
    int Height() const { return Grid.Rows * TileHeight; }
    // Multiplied in 64 bits; 99 x 74 gives 7326 cells, which PrepareMosaic uses as the progress
    // maximum.
    int64_t Cells() const { return int64_t{Grid.Columns} * Grid.Rows; }
};

RenderJob JobOf(const Workspace& ws) {
    return {{ws.GridColumns, ws.GridRows}, ws.TileWidth, ws.TileHeight};
}

bool SameGeometry(const RenderJob& a, const RenderJob& b) {
    return a.Grid.Columns == b.Grid.Columns && a.Grid.Rows == b.Grid.Rows &&
           a.TileWidth == b.TileWidth && a.TileHeight == b.TileHeight;
}

// Placement reads the grid from the Workspace. When a bar moved while messages ran, the run's
// own grid is put there for the placement; afterwards the Workspace gets the grid its bars give.
class JobGeometryScope {
  public:
    // Compares before writing, so a Workspace that still matches the run is left untouched on both
    // ends.
    JobGeometryScope(Workspace& ws, const RenderJob& job)
        : ws_(ws), changed_(!SameGeometry(JobOf(ws), job)) {
        if (changed_) Apply(job);
    }
    ~JobGeometryScope() {
        if (!changed_) return;
        // Both tile sides take SizeBar.Position, as SetSize sets square tiles; the values seen at
        // construction are not kept.
        Apply({CurrentGrid(ws_), ws_.SizeBar.Position, ws_.SizeBar.Position});
    }
    JobGeometryScope(const JobGeometryScope&) = delete;
    JobGeometryScope& operator=(const JobGeometryScope&) = delete;

  private:
    void Apply(const RenderJob& job) {
        ws_.GridColumns = job.Grid.Columns;
        ws_.GridRows = job.Grid.Rows;
        ws_.TileWidth = job.TileWidth;
        ws_.TileHeight = job.TileHeight;
    }
    Workspace& ws_;
    bool changed_;
};

class RenderRun {
  public:
    RenderRun(Workspace& ws, const RenderHooks& hooks)
        : ws_(ws), hooks_(hooks), job_(JobOf(ws)), frontEnd_(*ws.Front) {}

    RenderOutcome Run() {
        ws_.Rendering = true;
        Status status;
        try {
            status = RunStages();
        } catch (const std::bad_alloc&) {
            status = Status::Error(ErrorKind::OutOfMemory, "not enough memory for the mosaic");
        } catch (const std::exception& error) {
            status = Status::Error(ErrorKind::InvalidArgument, error.what());
        }
        // Recovery runs before Finish because ReportTooLargeMosaic sets AbortRequested, so Finish
        // then marks the run Stopped and skips the summary tail.
        if (status.kind() == ErrorKind::OutOfMemory) RecoverFromMemoryFailure();
        if (status.ok() || status.kind() == ErrorKind::OutOfMemory) Finish();
        // Runs after errors and stops alike; after a whole drawing the pictures already belong to
        // the Workspace and nothing is undone.
        if (!outcome_.MosaicDrawn) KeepPreviousMosaic();
        CleanUp();
        // Assigned last, since nothing in the tail touches Result; a failed reload shows only in
        // outcome_.Reload.
        outcome_.Result = status;
        return outcome_;
    }

  private:
    Status RunStages() {
        // The enhancement is undone before SourcePicture is resized, and only when both hooks are
        // given.
        if (hooks_.BlendBarHidden && hooks_.BlendBarHidden() && hooks_.UndoEnhancement) {
            hooks_.UndoEnhancement();
        }
        if (Status enlarged = EnlargeSource(); !enlarged) return enlarged;
        for (const std::string& line : SummaryHead(job_.Grid, job_.TileWidth, job_.TileHeight))
            AddLogLine(ws_, line);
        ws_.MosaicLayer.Bitmap.Assign(ws_.SourcePicture);
        ws_.OverlayLayer.Bitmap.Assign(ws_.SourcePicture);
        ShowMemoryFigures(frontEnd_);
        // A stop press during the enlargement returns Ok; Finish then records Stopped.
        if (ws_.AbortRequested) return Status::Ok();

        if (ws_.AnalysisPending) {
            if (Status analysed = AnalyzeLib(ws_, hooks_.Analysis); !analysed) return analysed;
        }
        if (Status prepared = PrepareMosaic(); !prepared) return prepared;
        if (Status placed = PlaceTiles(); !placed) return placed;
        if (!ws_.AbortRequested) DrawTiles();
        return Status::Ok();
    }

    Status EnlargeSource() {
        if (ws_.SourcePicture.Empty()) {
            return Status::Error(ErrorKind::InvalidArgument, "no source picture is loaded");
        }
        // Messages run once before the resample so the status text appears; the progress bar jumps
        // from 0 to 100 around it.
        frontEnd_.SetStatus(InterfaceText(render_texts::kEnlarging));
        frontEnd_.SetProgressMaximum(100);
        frontEnd_.SetProgress(0);
        frontEnd_.PumpMessages();
        // PrepareMosaic later fails the run unless SourcePicture has exactly this job's pixel
        // size.
        ResamplePicture(ws_.SourcePicture, job_.Width(), job_.Height(), ResampleFilter::FastLinear);
        frontEnd_.SetProgress(100);
        return Status::Ok();
    }

    Status PrepareMosaic() {
        frontEnd_.SetStatus(InterfaceText(render_texts::kAnalyzingColours));
        frontEnd_.PumpMessages();
        // Another picture may have been loaded while messages ran.
        if (ws_.SourcePicture.Width() != job_.Width() ||
            ws_.SourcePicture.Height() != job_.Height()) {
            return Status::Error(ErrorKind::InvalidArgument,
                                 "the source picture was replaced during the rendering");
        }
        // Measured and drawn aside: the mosaic the program holds, and the source it was made
        // of, stay whole until this one is.
        enlarged_.Assign(ws_.SourcePicture);
        drawn_.SetSize(job_.Width(), job_.Height(), PixelFormat::Bgr24);
        frontEnd_.SetProgressMaximum(job_.Cells());
        return Status::Ok();
    }

    Status PlaceTiles() {
        t0_ = hooks_.Clock.NowMilliseconds();
        AddLogLine(ws_, StartTimeLine(hooks_.Clock.NowTimeOfDay()));
        Status placed;
        {
            // The scope ends before the placement status is checked, so the Workspace gets the bar
            // grid back whether placement succeeded or not.
            const JobGeometryScope geometry(ws_, job_);
            placed = PlaceAllCells(ws_, enlarged_, PlacementRule::Normal);
        }
        if (!placed) return placed;
        // t1_ ends the analysing time and starts the creation time logged in DrawTiles.
        t1_ = hooks_.Clock.NowMilliseconds();
        AddLogLine(ws_, AnalyzingTimeLine(t1_ - t0_));
        return Status::Ok();
    }

    void DrawTiles() {
        frontEnd_.SetStatus(InterfaceText(render_texts::kRenderingMosaic));
        // With the cells sorted by tile, each distinct tile is drawn once for all the cells that
        // hold it.
        const std::vector<PlacedCell> sorted = SortCellsByTile(ws_.Engine.CellList);
        const TileDrawing drawing{job_.TileWidth, job_.TileHeight, job_.Grid.Rows,
                                  !ws_.Prefs.QualityResize, hooks_.TileScaled};
        DrawPlacedTiles(ws_, sorted, drawing, drawn_);
        // One abort check follows the drawing and one the message pump that lets a late stop press
        // arrive; either leaves drawn_ for KeepPreviousMosaic to clear.
        if (ws_.AbortRequested) return;
        frontEnd_.SetStatus(InterfaceText(render_texts::kLoadingViewer));
        frontEnd_.PumpMessages();
        if (ws_.AbortRequested) return;
        AddLogLine(ws_, CreationTimeLine(hooks_.Clock.NowMilliseconds() - t1_));
        // The pictures pass to the Workspace only after the last abort check, so the held mosaic
        // is replaced in one step.
        ws_.MosaicPicture = std::move(drawn_);
        ws_.SourceOverlay = std::move(enlarged_);
        ws_.MosaicLayer.Bitmap.Assign(ws_.MosaicPicture);
        ws_.OutputPicture.Assign(ws_.MosaicPicture);
        ws_.Enhanced = false;
        RecordMosaic(ws_, MosaicKind::Normal, job_.Grid, job_.TileWidth);
        outcome_.MosaicDrawn = true;
    }

    // A run that did not finish leaves the mosaic the program held as it was (or none): the
    // layers show it again instead of the enlarged source, and nothing half drawn is kept.
    void KeepPreviousMosaic() {
        drawn_.Clear();
        enlarged_.Clear();
        // Only a Normal mosaic is shown again; for any other kind the layers keep the enlarged
        // source set in RunStages.
        if (ws_.Mosaic.Kind != MosaicKind::Normal) return;
        ws_.MosaicLayer.Bitmap.Assign(ws_.MosaicPicture);
        ws_.OverlayLayer.Bitmap.Assign(ws_.SourceOverlay);
    }

    void RecoverFromMemoryFailure() {
        ReportTooLargeMosaic(ws_, frontEnd_);
        reloadNeeded_ = true;
    }

    void Finish() {
        // A stop press queued during the last stage is seen here, before the autosave and the
        // summary lines.
        frontEnd_.PumpMessages();
        if (!ws_.AbortRequested) {
            if (ws_.Prefs.Autosave && hooks_.AutoSave) hooks_.AutoSave();
            AddLogLine(ws_, BitmapMegabytesLine(job_.Grid, job_.TileWidth, job_.TileHeight));
            // Measured from t0_, the start of placement, so the enlargement and the library
            // analysis are not counted.
            AddLogLine(ws_, TotalTimeLine(hooks_.Clock.NowMilliseconds() - t0_));
            // The likeness pass reads MosaicPicture and SourceOverlay, which hold this run's
            // pictures only when MosaicDrawn.
            if (outcome_.MosaicDrawn && hooks_.LikenessReport) ReportLikeness();
            outcome_.Finished = true;
        } else {
            outcome_.Stopped = true;
        }
    }

    void ReportLikeness() {
        const LikenessJob job = LikenessJobOf(ws_, job_.Grid, job_.TileWidth, job_.TileHeight);
        LogLikeness(ws_, MeasureLikeness(ws_.MosaicPicture, ws_.SourceOverlay, job, ws_.Engine));
    }

    void CleanUp() {
        // The reload runs after KeepPreviousMosaic, so its layer assignments are the ones that
        // remain.
        if (reloadNeeded_) ReloadSource();
        frontEnd_.SetProgress(0);
        reloadNeeded_ = false;
        ws_.Rendering = false;
        ws_.AbortRequested = false;
    }

    void ReloadSource() { ReloadSourceAfterRun(ws_, hooks_, outcome_); }

    Workspace& ws_;
    const RenderHooks& hooks_;
    const RenderJob job_;
    FrontEnd& frontEnd_;
    RenderOutcome outcome_;
    Picture enlarged_;  // the enlarged source the cells are measured on
    Picture drawn_;     // the new mosaic until it is whole
    bool reloadNeeded_ = false;
    int64_t t0_ = 0;
    int64_t t1_ = 0;
};

}  // namespace

void ReportTooLargeMosaic(Workspace& ws, FrontEnd& frontEnd) {
    AddLogLine(ws, InterfaceText(render_texts::kTooLargeLog));
    frontEnd.ShowWarning(InterfaceText(render_texts::kTooLargeError) + "\n" +
                         InterfaceText(render_texts::kReduceSize));
    // In RenderRun this makes Finish mark the run Stopped; CleanUp clears both flags afterwards.
    ws.Rendering = false;
    ws.AbortRequested = true;
    ShowMemoryFigures(frontEnd);
}

void ReloadSourceAfterRun(Workspace& ws, const RenderHooks& hooks, RenderOutcome& outcome) {
    outcome.Reload = LoadPicture(ws, ws.SourceFile, hooks.Reload);
    // A failed load leaves the layers and SourceReloaded untouched; the failure is kept in
    // outcome.Reload.
    if (!outcome.Reload.Result.ok()) return;
    outcome.SourceReloaded = true;
    ws.MosaicLayer.Bitmap.Assign(ws.SourcePicture);
    ws.OverlayLayer.Bitmap.Assign(ws.SourcePicture);
}

// A fresh RenderRun for each call, so t0_, t1_ and the side pictures never carry over between
// runs.
RenderOutcome RenderMosaic(Workspace& ws, const RenderHooks& hooks) {
    return RenderRun(ws, hooks).Run();
}

}  // namespace tz
