/*
 * Recomputes the grid from the bars and keeps the pictures and toolbox that depend on it in step.
 * SetSize writes the tile size and grid into the Workspace, renews GridPicture through
 * RenewGridPicture, and under narrower conditions runs UpdateMatchPages. A BusyGuard holds
 * SetSizeBusy for the whole of that toolbox part, so a nested SetSize skips it.
 */
#include "engine/SetSize.h"

#include <new>

#include "resample/Resample.h"

namespace tz {
namespace {

// Clears SetSizeBusy when the toolbox part of the computation ends, also by an exception.
class BusyGuard {
  public:
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears rather than restores the flag, which holds because SetSize enters only when it was
    // clear.
    ~BusyGuard() { flag_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

  private:
    bool& flag_;
};

Status RenewGridPicture(Workspace& ws) {
    try {
        ResampleInto(ws.SourcePicture, ws.GridPicture, ws.GridColumns, ws.GridRows,
                     ResampleFilter::FastLinear);
    } catch (const std::bad_alloc&) {
        // Cleared so a failed resample leaves GridPicture empty rather than half written; other
        // exceptions pass on to the caller.
        ws.GridPicture.Clear();
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory for the grid picture");
    }
    return Status::Ok();
}

// The part that serves the colour-match pages of the toolbox.
void UpdateMatchPages(Workspace& ws, const SetSizeHooks& hooks, SetSizeOutcome& outcome) {
    const BusyGuard busy(ws.SetSizeBusy);
    if (ws.Prefs.ShowGrid) {
        try {
            DrawGridDots(ws.GridLayer.Bitmap, ws.SourcePicture.Width(), ws.SourcePicture.Height(),
                         {ws.GridColumns, ws.GridRows});
        } catch (const std::bad_alloc&) {
            outcome.Result =
                Status::Error(ErrorKind::OutOfMemory, "not enough memory for the grid dots");
        }
    }
    outcome.SizeLabelChecked = true;
    // For example, a 40 px tile with 36 px library tiles is red; equal sizes stay black.
    outcome.SizeLabelRed = ws.TileWidth > ws.LibraryTileSize;
    if (ws.Created && ws.SizeFromLoad && ws.Prefs.AutoPictureMatch && hooks.ColourMatch) {
        hooks.ColourMatch();
    }
}

}  // namespace

GridSize CurrentGrid(const Workspace& ws) {
    return ComputeGrid(ws.SourceWidth, ws.SourceHeight, ws.SizeBar.Position, ws.AmountBar.Position,
                       ws.XXLBar.Position);
}

SetSizeOutcome SetSize(Workspace& ws, const SetSizeHooks& hooks) {
    SetSizeOutcome outcome;
    // Captured before the grid is overwritten, for the GridChanged comparison.
    const GridSize previous{ws.GridColumns, ws.GridRows};
    ws.TileWidth = ws.TileHeight = ws.SizeBar.Position;
    const GridSize grid = CurrentGrid(ws);
    ws.GridColumns = grid.Columns;
    ws.GridRows = grid.Rows;
    if (hooks.RefreshLabels) hooks.RefreshLabels();

    outcome.GridChanged = grid.Columns != previous.Columns || grid.Rows != previous.Rows;
    // After a load the picture is renewed even when the grid is unchanged, since the source itself
    // is new.
    if (outcome.GridChanged || ws.SizeFromLoad) {
        outcome.Result = RenewGridPicture(ws);
        outcome.GridPictureRenewed = outcome.Result.ok();
    }
    outcome.ResetEnhanceButton = outcome.GridChanged;
    ws.MatchStale = true;

    const bool matchPageShowing = hooks.MatchPageShowing && hooks.MatchPageShowing();
    // While the toolbox part runs SetSizeBusy is set, so a bar moved meanwhile reaches here and
    // skips it.
    if (!ws.SetSizeBusy && matchPageShowing && outcome.GridChanged) {
        UpdateMatchPages(ws, hooks, outcome);
    }
    return outcome;
}

}  // namespace tz
