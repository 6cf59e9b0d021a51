#pragma once

#include <string>

#include "base/Picture.h"
#include "engine/Grid.h"
#include "engine/Renderer.h"
#include "resample/Resample.h"
#include "workspace/Workspace.h"

namespace tz {

// The Xtra large enhancement level's enlargement filter: linear at level 1, Bell otherwise.
ResampleFilter XtraEnlargeFilter(int level);

// The percentage of the source kept under every painted tile pixel at levels 1 to 4,
// round(15 x level^0.4): 15, 20, 23, 26; 0 (tiles painted unchanged) at level 0.
int XtraSourceShare(int level);

// The Xtra large viewer's smallest zoom: round(40 x the smaller of viewer / mosaic width and
// viewer / mosaic height).
int XtraZoomMinimum(int viewerWidth, int viewerHeight, GridSize grid, int tileWidth,
                    int tileHeight);

// The Xtra large renderer, for mosaics up to 250 megapixels with one picture of that size only.
// Every other mosaic-sized Workspace picture (SourceOverlay, MosaicPicture, OutputPicture, the
// three layers' bitmaps) first becomes a copy of SmallWorkPicture; SourcePicture stays. The file
// SourceFile is read anew at its own size into `xtraPicture`, enlarged to the mosaic's size
// (XtraEnlargeFilter of XtraEnhanceLevel), the cells are measured on it and placed by the Xtra
// rule (Placement.h), and the tiles are painted over it in tile order, blended with the source
// share of XtraEnhanceLevel. `xtraPicture` then holds the mosaic.
//
// Every other Workspace picture is released first, so the program holds no mosaic from then on;
// a run whose tiles were all painted makes `xtraPicture` the Xtra large mosaic (the Mosaic
// record), and a run that stops or fails before that leaves the source picture in `xtraPicture`
// rather than a half-painted one. Either way the main viewer's layers end up as a picture load
// leaves them (empty, the viewer's size), not as the released 10 x 10 pictures.
//
// With the preference Autosave the hook AutoSave is called once the tiles are painted.
// A source file that cannot be read any more stops the run before anything else happens: its
// reason goes to the Logbook and into a warning, and the result is that failure. Running out of
// memory is reported as by the normal renderer and every cell is skipped. A stop request
// (AbortRequested) skips the remaining cells and positions. Rendering and AbortRequested are
// clear afterwards in every case; MosaicDrawn and Finished tell the window to check the view
// "Mosaic", zoom the Xtra large viewer to fit and refresh the labels.
RenderOutcome RenderXtraLarge(Workspace& ws, Picture& xtraPicture, const RenderHooks& hooks);

}  // namespace tz
