#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Status.h"
#include "engine/TileAnalysis.h"
#include "library/PictureSearch.h"
#include "library/XtremeQuality.h"
#include "workspace/Workspace.h"

namespace tz {

// The library identity of the workspace that a build exchanges and puts back.
struct LibraryIdentity {
    std::string LibraryBase;
    std::string LibraryName;
    int32_t LibraryCount = 0;
    uint16_t LibraryTileSize = 0;
};

// The builder's own state, kept between folder searches and builds.
struct LibraryBuilder {
    std::vector<BuildListEntry> BuildList;
    int32_t PictureCount = 0;
    TileOptions Options;  // Options.TileSize is the build tile size
    int Quality = 80;     // JPEG quality of the library file, 0..100
    LibraryIdentity Stored;
};

// Lists the valid pictures of `folder` into the BuildList and takes their count; more than 7500
// come with the warning of texts 207 and 208 (the build then uses the first 7500).
Status FindPictureFiles(Workspace& workspace, LibraryBuilder& builder, const std::string& folder,
                        bool includeSubfolders);

// `OldNew` 0: stores the workspace's library identity aside and puts the picture count and the
// build tile size into LibraryCount and LibraryTileSize. `OldNew` 1: puts the stored one back.
void OldNewStore(Workspace& workspace, LibraryBuilder& builder);
void OldNewRestore(Workspace& workspace, const LibraryBuilder& builder);

// The build: at most 7500 pictures of `list`, each made a tile and drawn column by column into a
// white TileSheet of SheetSide(n) cells an edge, then written as workspace.LibraryBase + ".tlc"
// and logged as "Library generated: " + LibraryName. Several pictures are decoded at once; the
// tiles still take their cells in list order. A picture that cannot be read is skipped (the next
// one takes its cell) and named in the Logbook. The count written is limited to the cells the
// tiles fill (5 pictures give 4 tiles). A failed write produces no file, keeps an older library
// of that name and is returned without the "Library generated" line.
Status SaveLib(Workspace& workspace, const std::vector<BuildListEntry>& list,
               const TileOptions& options, int quality);

// Build only (`CreateLibrary`): builds the library `name` in the LibrariesFolder and puts the
// workspace's library identity back; a failure is returned with a warning saying why.
Status CreateLibrary(Workspace& workspace, LibraryBuilder& builder, const std::string& name);

// Build and load (the window's `LoadLibrary`): builds, writes the setting LibraryFile and loads
// the new library. When the build fails, the previous library is named and loaded again, and
// the failure is returned with a warning saying why, followed by the load's notices.
// `analysisHooks` go to the tile analysis of the load.
Status BuildAndLoadLibrary(Workspace& workspace, LibraryBuilder& builder, const std::string& name,
                           const AnalysisHooks& analysisHooks = {});

// OK (`NewLibrary`): nothing happens (InvalidArgument, nothing shown) with an empty name or
// fewer than 3 pictures; a name that cannot be a file name is refused with a warning; otherwise
// build and load when the preference "Load new library after creation" is on, else build only.
// Builds from a copy of the BuildList, so a new search during the build cannot change it.
// The window then runs the colour match of the library and updates its labels.
Status NewLibrary(Workspace& workspace, LibraryBuilder& builder, const std::string& name,
                  const AnalysisHooks& analysisHooks = {});

}  // namespace tz
