/*
 * Keeps the workspace's record of the held mosaic in step with the current mode. ModeRenderer
 * picks the renderer from XtraLargeOn; MosaicOfMode and AvailableMosaicActions compare ws.Mosaic
 * against that mode and the current grid. RecordMosaic stamps a finished rendering into that
 * record, and ForgetMosaic clears it together with the pictures made from it.
 */
#include "engine/CurrentMosaic.h"

#include "lang/NoticeText.h"

namespace tz {

MosaicKind ModeRenderer(const Workspace& ws) {
    return ws.XtraLargeOn ? MosaicKind::XtraLarge : MosaicKind::Normal;
}

Status MosaicOfMode(const Workspace& ws) {
    if (ws.Mosaic.Kind == ModeRenderer(ws)) return Status::Ok();
    return NoMosaicRefusal();
}

Status NoMosaicRefusal() {
    return Status::Error(ErrorKind::NotFound, "there is no mosaic of the current mode")
        .Tell(Notice::Information().Add(Numbered(Message::NoMosaic)));
}

MosaicActions AvailableMosaicActions(const Workspace& ws) {
    const MosaicState& mosaic = ws.Mosaic;
    MosaicActions actions;
    actions.Views = mosaic.Kind == MosaicKind::Normal;
    // Each action requires the one before it: Enhance needs Print, and Print needs Views. An Xtra
    // large mosaic offers none of them.
    actions.Print = actions.Views && !ws.XtraLargeOn;
    // Colorize reads GridPicture, which is made for the current grid.
    actions.Enhance = actions.Print && mosaic.Columns == ws.GridColumns &&
                      mosaic.Rows == ws.GridRows && mosaic.TileSize == ws.TileWidth;
    return actions;
}

void RecordMosaic(Workspace& ws, MosaicKind kind, GridSize grid, int tileSize) {
    ws.Mosaic = {kind, ws.SourceFile, ws.LibraryBase, grid.Columns, grid.Rows, tileSize};
}

void ForgetMosaic(Workspace& ws) {
    ws.Mosaic = {};
    ws.MosaicPicture.Clear();
    ws.OutputPicture.Clear();
    ws.SourceOverlay.Clear();
    ws.Enhanced = false;
}

}  // namespace tz
