#pragma once

#include "base/Status.h"
#include "engine/Grid.h"
#include "workspace/Workspace.h"

namespace tz {

// The renderer the current mode runs: XtraLarge while XtraLargeOn, else Normal.
MosaicKind ModeRenderer(const Workspace& ws);

// Ok when the program holds a mosaic made by the current mode's renderer, the one that Save,
// Print and Auto enhance act on; otherwise NoMosaicRefusal().
Status MosaicOfMode(const Workspace& ws);

// NotFound, telling the user that there is no mosaic to save, print or enhance yet.
Status NoMosaicRefusal();

// What the window offers for the mosaic it holds.
struct MosaicActions {
    bool Views = false;    // the views "Mosaic picture" and "Enhanced picture"
    bool Enhance = false;  // Auto enhance: a normal mosaic made on the current grid
    bool Print = false;    // a normal mosaic, in normal mode
};
MosaicActions AvailableMosaicActions(const Workspace& ws);

// A rendering by `kind` has finished on `grid` with tiles of `tileSize`: it is the program's
// mosaic now, made of SourceFile with the library LibraryBase.
void RecordMosaic(Workspace& ws, MosaicKind kind, GridSize grid, int tileSize);

// The program holds no mosaic any more (another picture was loaded, or an Xtra large run gave
// the memory of the normal mosaic back): MosaicPicture, OutputPicture and SourceOverlay are
// released and Enhanced is clear. The viewer layers are the loader's or renderer's to set.
void ForgetMosaic(Workspace& ws);

}  // namespace tz
