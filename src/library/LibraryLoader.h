#pragma once

#include <string>

#include "base/Status.h"
#include "engine/TileAnalysis.h"
#include "workspace/Workspace.h"

namespace tz {

// Who asked for a library load. Only the two user commands come with a file the user chose in
// the open dialog ("Tessarin Zudi libraries (*.tlc)|*.tlc|All files (*.*)|*.*").
enum class LibraryCaller {
    LibraryButton,    // the main window's library button
    LoadLibraryMenu,  // menu Library > Load library
    StartUp,          // first activation, from the setting LibraryFile
    Project,          // loading a project file
    Builder,          // the library builder's build and load
    SelfMosaicOff,    // switching the self-mosaic tool off
};

// The tile-size bar for a library of `libraryTileSize` pixels: its maximum is
// TileSizeBarMaximum(libraryTileSize), but never below the bar's minimum (24), and its position
// is clamped into the range. A library of tiles under 24 pixels is thus used at 24, its tiles
// enlarged, instead of leaving no tile size at all.
void FitTileSizeBar(BarValue& bar, int libraryTileSize);

// Makes the library file LibraryBase + ".tlc" the workspace's library: ShapeLetter,
// LibraryTileSize, LibraryCount, TileSheet and the tile-size bar (FitTileSizeBar); then the tile
// analysis `AnalyzeLib` runs and four Logbook lines name the library.
//
// For the two dialog callers `chosenFile` is the file chosen in the dialog (empty: cancelled,
// nothing changes); the file loaded is that name without its last four characters, whatever
// they are, + ".tlc". Other callers set LibraryBase beforehand.
//
// Only a library that loads becomes LibraryBase and LibraryName, and for the dialog callers the
// setting LibraryFile (LibraryBase + ".tlc"). A missing file, a file that is no valid library or
// one that cannot be decoded is returned with the notice the user is to see; the
// workspace's tile data, LibraryName and LibraryBase then stay what they were before the call,
// and the setting is not written. Tiles whose cells lie outside the decoded picture are
// left out of the tile count (the TileSheet is laid out anew for the rest), so no tile is ever
// read from outside the picture.
// `analysisHooks` go to the tile analysis (the window's colour match and label refresh).
Status LoadLibrary(Workspace& workspace, LibraryCaller caller, const std::string& chosenFile = {},
                   const AnalysisHooks& analysisHooks = {});

}  // namespace tz
