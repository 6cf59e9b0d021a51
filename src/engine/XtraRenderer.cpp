#include "engine/XtraRenderer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <vector>

#include "base/FrontEnd.h"
#include "base/Rounding.h"
#include "engine/CurrentMosaic.h"
#include "engine/DrawTiles.h"
#include "engine/Likeness.h"
#include "engine/Placement.h"
#include "engine/RenderRunFrame.h"
#include "engine/RenderSummary.h"
#include "imageio/ImageIO.h"
#include "lang/NoticeText.h"
#include "workspace/LogbookActions.h"
#include "workspace/MemoryFigures.h"

namespace tz {
namespace {

class XtraRun : public RenderRunFrame {
  public:
    XtraRun(Workspace& ws, Picture& xtra, const RenderHooks& hooks)
        : RenderRunFrame(ws, hooks),
          xtra_(xtra),
          grid_{ws.GridColumns, ws.GridRows},
          tileWidth_(ws.TileWidth),
          tileHeight_(ws.TileHeight),
          level_(std::clamp<int>(ws.XtraEnhanceLevel, 0, 4)) {}

  private:
    int Width() const { return grid_.Columns * tileWidth_; }
    LikenessJob ReportJob() const { return LikenessJobOf(ws_, grid_, tileWidth_, tileHeight_); }
    int Height() const { return grid_.Rows * tileHeight_; }

    Status RunStages() override {
        ReleasePictures();
        if (Status loaded = LoadSource(); !loaded) return loaded;
        frontEnd_.SetProgressMaximum(100);
        frontEnd_.SetStatus(InterfaceText(TextId::EnlargingPicture) + "...");
        frontEnd_.PumpMessages();
        ShowMemoryFigures(frontEnd_);
        for (const std::string& line : SummaryHead(grid_, tileWidth_, tileHeight_))
            AddLogLine(ws_, line);
        Enlarge();
        // The tiles are drawn over the enlarged source: the report keeps it reduced.
        if (hooks_.LikenessReport && memoryFailure_.ok())
            reducedSource_ = ReduceToCellBlocks(xtra_, ReportJob());
        if (Status placed = PlaceTiles(); !placed) return placed;
        if (!ws_.AbortRequested) PaintTiles();
        ShowInViewer();
        return memoryFailure_;
    }

    // Only the Xtra large picture may grow to the mosaic's size.
    void ReleasePictures() {
        ForgetMosaic(ws_);
        for (Picture* picture :
             {&ws_.SourceOverlay, &ws_.MosaicPicture, &ws_.OutputPicture, &ws_.MosaicLayer.Bitmap,
              &ws_.OverlayLayer.Bitmap, &ws_.GridLayer.Bitmap}) {
            picture->Assign(ws_.SmallWorkPicture);
        }
        xtra_.Clear();
    }

    // The file may have been moved or deleted since it was loaded: without it there is nothing
    // to enlarge, so the run stops here with the reason.
    Status LoadSource() {
        const Status loaded = LoadPictureFile(ws_.SourceFile, xtra_);
        if (loaded) return loaded;
        const std::string reason = ws_.SourceFile + ": " + loaded.message();
        AddLogLine(ws_, MessageText(Message::SourceUnreadable) + " " + reason);
        return Status::Error(loaded.kind(), reason)
            .Tell(Notice::Warning().Add(Numbered(Message::SourceUnreadable), reason));
    }

    void Enlarge() {
        try {
            ResamplePicture(xtra_, Width(), Height(), XtraEnlargeFilter(level_));
        } catch (const std::bad_alloc&) {
            RecoverFromMemoryFailure();
            memoryFailure_ =
                Status::Error(ErrorKind::OutOfMemory, "not enough memory to enlarge the picture");
        }
        frontEnd_.SetProgress(100);
    }

    Status PlaceTiles() {
        if (ws_.AnalysisPending) {
            if (Status analysed = AnalyzeLib(ws_, hooks_.Analysis); !analysed) return analysed;
        }
        frontEnd_.SetStatus(InterfaceText(TextId::AnalyzingColours));
        ws_.Engine.CellList.assign(static_cast<size_t>(grid_.Columns) * grid_.Rows + 1, {});
        frontEnd_.PumpMessages();
        frontEnd_.SetProgressMaximum(int64_t{grid_.Columns} * grid_.Rows);
        t0_ = hooks_.Clock.NowMilliseconds();
        AddLogLine(ws_, StartTimeLine(hooks_.Clock.NowTimeOfDay()));
        if (!ws_.AbortRequested && SameGrid()) {
            if (Status placed = PlaceAllCells(ws_, xtra_, PlacementRule::Xtra); !placed)
                return placed;
        }
        t1_ = hooks_.Clock.NowMilliseconds();
        AddLogLine(ws_, AnalyzingTimeLine(t1_ - t0_));
        return Status::Ok();
    }

    // The placement reads the grid from the Workspace; a bar moved while messages ran would
    // not fit the enlarged picture any more, so the run then places nothing.
    bool SameGrid() {
        if (ws_.GridColumns == grid_.Columns && ws_.GridRows == grid_.Rows &&
            ws_.TileWidth == tileWidth_ && ws_.TileHeight == tileHeight_) {
            return true;
        }
        ws_.AbortRequested = true;
        return false;
    }

    void PaintTiles() {
        const std::vector<PlacedCell> sorted = SortCellsByTile(ws_.Engine.CellList);
        frontEnd_.SetStatus(InterfaceText(TextId::RenderingMosaic));
        TileDrawing drawing{tileWidth_, tileHeight_, grid_.Rows, !ws_.Prefs.QualityResize,
                            hooks_.TileScaled};
        drawing.SourceShare = XtraSourceShare(level_);
        DrawPlacedTiles(ws_, sorted, drawing, xtra_);
        if (ws_.AbortRequested) return;
        outcome_.MosaicDrawn = true;
        RecordMosaic(ws_, MosaicKind::XtraLarge, grid_, tileWidth_);
    }

    void ShowInViewer() {
        frontEnd_.SetStatus(InterfaceText(TextId::LoadingIntoViewer));
        frontEnd_.PumpMessages();
        AddLogLine(ws_, CreationTimeLine(hooks_.Clock.NowMilliseconds() - t1_));
        frontEnd_.SetProgressMaximum(100);
    }

    void Finish() override {
        if (!ws_.AbortRequested) {
            frontEnd_.PumpMessages();
            if (ws_.Prefs.Autosave && hooks_.AutoSave) hooks_.AutoSave();
            AddLogLine(ws_, BitmapMegabytesLine(grid_, tileWidth_, tileHeight_));
            AddLogLine(ws_, XtraTotalTimeLine(hooks_.Clock.NowMilliseconds() - t0_));
            if (outcome_.MosaicDrawn && !reducedSource_.empty())
                LogLikeness(ws_, MeasureLikeness(xtra_, reducedSource_, ReportJob(), ws_.Engine));
            outcome_.Finished = true;
        } else {
            outcome_.Stopped = true;
        }
    }

    // A run that did not finish holds no mosaic (the release at the start forgot the one
    // before): the viewer shows the source picture rather than a half-painted one.
    void NoMosaicDrawn() override { xtra_.Assign(ws_.SourcePicture); }

    // The main viewer's layers get back the size of the viewer, empty, so that a later normal
    // mosaic is not drawn under the released 10 x 10 pictures.
    void CleanUp() override {
        (void)ResetViewerLayers(ws_, hooks_.Reload.ViewerWidth, hooks_.Reload.ViewerHeight);
        RenderRunFrame::CleanUp();
    }

    Picture& xtra_;
    const GridSize grid_;
    const int tileWidth_;
    const int tileHeight_;
    const int level_;
    Status memoryFailure_;
    ReducedPicture reducedSource_;  // for the likeness report
};

}  // namespace

ResampleFilter XtraEnlargeFilter(int level) {
    return level == 1 ? ResampleFilter::Linear : ResampleFilter::Bell;
}

int XtraSourceShare(int level) {
    if (level <= 0) return 0;
    return Round(15.0 * std::pow(static_cast<double>(level), 0.4));
}

int XtraZoomMinimum(int viewerWidth, int viewerHeight, GridSize grid, int tileWidth,
                    int tileHeight) {
    const double width = static_cast<double>(grid.Columns) * tileWidth;
    const double height = static_cast<double>(grid.Rows) * tileHeight;
    if (width <= 0 || height <= 0) return 0;
    return Round(40.0 * std::min(viewerWidth / width, viewerHeight / height));
}

RenderOutcome RenderXtraLarge(Workspace& ws, Picture& xtraPicture, const RenderHooks& hooks) {
    return XtraRun(ws, xtraPicture, hooks).Run();
}

}  // namespace tz
