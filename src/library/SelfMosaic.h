#pragma once

#include <string>

#include "base/Status.h"
#include "engine/TileAnalysis.h"
#include "workspace/Workspace.h"

namespace tz {

// At most this many tiles: the capacity of the analysis tables.
inline constexpr int kMaxSelfMosaicTiles = 7500;

// Cuts the source picture into tiles at the current grid and makes them the Workspace's library:
// SourcePicture enlarged to GridColumns x TileWidth by GridRows x TileHeight (fast linear),
// source cell k (counted column by column) becomes tile k of a new TileSheet laid out as a
// library file's, LibraryTileSize := TileWidth and the tiles are analysed. LibraryBase,
// LibraryName and the setting LibraryFile keep naming the library file.
// When SheetSide = round(sqrt(cells + 1)) leaves fewer places than cells, LibraryCount is the
// number of places, so no tile lies outside the TileSheet.
// Refused, with the library unchanged: more than 7500 cells (TooLarge, with the warning of texts
// 203 and 216), an empty source picture (InvalidArgument, with a warning) or a grid without cells
// (InvalidArgument).
Status CutSourceIntoTiles(Workspace& ws, const AnalysisHooks& hooks = {});

// What the window applies after a click on On1 or Off1.
struct AutoTessarizeOutcome {
    Status Result;
    // On1 was accepted (also when the cut was refused for its size): check On1, colour the tile
    // size label black and, when Cut, set the library label to LibraryLabel.
    bool Activated = false;
    bool Cut = false;
    std::string LibraryLabel;  // "Lib: Tessarin Zudi"
};

// The menu items On1 (`on`) and Off1 of the self-mosaic tool (AutoTessarizeOn).
// On: cuts the source into tiles and adds Logbook text 241; without a source picture the switch
// is refused with a warning notice (nothing changes). Off: loads the library the setting
// LibraryFile names (LibrariesFolder + "/Food 1250.tlc" when it names none) and adds Logbook text
// 242; if that load fails the cut tiles stay.
AutoTessarizeOutcome AutoTessarize(Workspace& ws, bool on, const AnalysisHooks& hooks = {});

}  // namespace tz
