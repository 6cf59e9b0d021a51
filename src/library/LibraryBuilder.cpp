/*
 * Builds a tile library from a list of picture files and can load it afterwards. FindPictureFiles
 * fills the builder's list, and NewLibrary checks the name and the count and then picks
 * CreateLibrary or BuildAndLoadLibrary. Both swap in the new library's identity with OldNewStore
 * and NameNewLibrary, because SaveLib takes the name and path from the workspace. They put the old
 * identity back afterwards: a plain build always does, and a build that loads only does so on
 * failure. SaveLib lays out a white sheet, fills it with tiles that TilesAhead makes on several
 * threads, and writes it with WriteLibraryFile.
 */
#include "library/LibraryBuilder.h"

#include <omp.h>

#include <algorithm>
#include <new>
#include <vector>

#include "base/FrontEnd.h"
#include "lang/NoticeText.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"
#include "library/LibraryLoader.h"
#include "library/LibraryName.h"
#include "library/TileSheet.h"
#include "library/TilesAhead.h"
#include "workspace/Settings.h"

namespace tz {
namespace {

// Tiles are made on as many threads as OpenMP would use, this many each ahead of the caller.
constexpr size_t kTilesAheadPerThread = 4;

// Fills the cells of `sheet` in order with the tiles of the list, skipping pictures that cannot
// be read; returns the number of tiles placed.
int FillTileSheet(Workspace& workspace, const std::vector<BuildListEntry>& list, size_t n,
                  const TileOptions& options, int side, Picture& sheet) {
    FrontEnd& frontEnd = *workspace.Front;
    const int cells = side * side;
    // The value is kept at least 1, so TilesAhead always gets a thread and a window.
    const int threads = std::max(1, omp_get_max_threads());
    TilesAhead tiles(list, n, options, threads, kTilesAheadPerThread * threads);
    int placed = 0;
    Picture tile;
    // The loop stops when the list or the cells run out. A skipped picture lets the next one take
    // its cell, so placed can fall behind next.
    for (size_t next = 0; next < n && placed < cells; ++next) {
        if (const Status made = tiles.Take(next, tile); made.ok())
            DrawTileIntoCell(sheet, tile, placed++, side);
        else
            workspace.Log.Add("Skipped picture " + list[next].ListedName + ": " + made.message());
        // Progress counts filled columns against the maximum side set by BuildTileSheet. With side
        // 10 and 35 tiles placed, it shows 3.
        frontEnd.SetProgress(placed / side);
        // Pumping after every picture keeps the window responsive during a long build.
        frontEnd.PumpMessages();
    }
    return placed;
}

Status BuildTileSheet(Workspace& workspace, const std::vector<BuildListEntry>& list,
                      const TileOptions& options, Picture& sheet, int& tileCount) {
    // Lists longer than kMaxLibraryTiles use only their first entries.
    const size_t n = std::min<size_t>(list.size(), kMaxLibraryTiles);
    const int side = SheetSide(static_cast<int>(n));
    MakeWhiteTileSheet(sheet, side, options.TileSize);
    workspace.Front->SetProgressMaximum(side);
    const int placed = FillTileSheet(workspace, list, n, options, side, sheet);
    workspace.Front->HideProgress();
    // The progress bar is already hidden when this error returns.
    if (placed == 0) return Status::Error(ErrorKind::Corrupt, "none of the pictures could be read");
    // Skipped pictures may leave fewer tiles than the sheet was laid out for.
    tileCount = CountThatFitsCells(placed);
    // The sheet is laid out again only when fewer tiles need a smaller side.
    if (SheetSide(tileCount) != side) RelayoutTileSheet(sheet, options.TileSize, side, tileCount);
    return Status::Ok();
}

// A failed build with the warning that tells the user why; anything else as it is.
Status NotBuilt(Status built) {
    // Successes, and failures that already carry notices, pass through unchanged, so a warning is
    // never added twice.
    if (built.ok() || !built.notices().empty()) return built;
    return built.Tell(Notice::Warning().Add(Numbered(Message::LibraryNotBuilt), built.message()));
}

void NameNewLibrary(Workspace& workspace, const std::string& name) {
    workspace.LibraryName = name;
    // The base has no extension; WriteLibraryFile adds ".tlc".
    workspace.LibraryBase = workspace.LibrariesFolder + "/" + name;
}

}  // namespace

Status FindPictureFiles(Workspace& workspace, LibraryBuilder& builder, const std::string& folder,
                        bool includeSubfolders) {
    workspace.Front->SetStatus(" " + InterfaceText(TextId::ReadingFiles));
    builder.BuildList.clear();
    SearchBitmaps(workspace, folder, includeSubfolders, builder.BuildList);
    builder.PictureCount = static_cast<int32_t>(builder.BuildList.size());
    // A list above the maximum stays complete and still counts as OK; it only gains the warning,
    // and the build later takes its first entries.
    if (builder.PictureCount <= kMaxLibraryTiles) return Status::Ok();
    return Status::Ok().Tell(Notice::Warning()
                                 .Add(Numbered(TextId::FoldersHoldTooMany))
                                 .Add(Numbered(TextId::ListReducedToMax)));
}

void OldNewStore(Workspace& workspace, LibraryBuilder& builder) {
    // Stored holds one identity only, so each store must be followed by a restore before the next
    // build. LibraryCount takes the picture count, not the count of tiles written.
    builder.Stored = {workspace.LibraryBase, workspace.LibraryName, workspace.LibraryCount,
                      workspace.LibraryTileSize};
    workspace.LibraryCount = builder.PictureCount;
    workspace.LibraryTileSize = static_cast<uint16_t>(builder.Options.TileSize);
}

void OldNewRestore(Workspace& workspace, const LibraryBuilder& builder) {
    workspace.LibraryBase = builder.Stored.LibraryBase;
    workspace.LibraryName = builder.Stored.LibraryName;
    workspace.LibraryCount = builder.Stored.LibraryCount;
    workspace.LibraryTileSize = builder.Stored.LibraryTileSize;
}

Status SaveLib(Workspace& workspace, const std::vector<BuildListEntry>& list,
               const TileOptions& options, int quality) {
    workspace.Front->SetStatus(" " + InterfaceText(TextId::CreatingLibrary));
    workspace.Front->PumpMessages();
    // The tile size is checked before any sheet is allocated.
    if (options.TileSize <= 0 || options.TileSize > kMaxTileSize)
        return Status::Error(ErrorKind::InvalidArgument,
                             "tile size " + std::to_string(options.TileSize) + " is not 1..256");
    Picture sheet;
    int tileCount = 0;
    try {
        if (Status s = BuildTileSheet(workspace, list, options, sheet, tileCount); !s.ok())
            return s;
    } catch (const std::bad_alloc&) {
        workspace.Front->HideProgress();
        return Status::Error(ErrorKind::OutOfMemory, "no memory for the library picture");
    }
    // A failed write returns before the "Library generated" line is logged.
    if (Status s =
            WriteLibraryFile(sheet, options.TileSize, tileCount, quality, workspace.LibraryBase);
        !s.ok())
        return s;
    workspace.Log.Add("Library generated: " + workspace.LibraryName);
    return Status::Ok();
}

Status CreateLibrary(Workspace& workspace, LibraryBuilder& builder, const std::string& name) {
    const std::vector<BuildListEntry> list = builder.BuildList;
    OldNewStore(workspace, builder);
    NameNewLibrary(workspace, name);
    const Status built = SaveLib(workspace, list, builder.Options, builder.Quality);
    // The identity goes back whether the build succeeded or not.
    OldNewRestore(workspace, builder);
    return NotBuilt(built);
}

Status BuildAndLoadLibrary(Workspace& workspace, LibraryBuilder& builder, const std::string& name,
                           const AnalysisHooks& analysisHooks) {
    const std::vector<BuildListEntry> list = builder.BuildList;
    OldNewStore(workspace, builder);
    NameNewLibrary(workspace, name);
    const Status built = SaveLib(workspace, list, builder.Options, builder.Quality);
    // On success the new identity stays, so the setting and the load name the new file. On failure
    // the restored base makes them name the previous library, which is loaded again.
    if (!built.ok()) OldNewRestore(workspace, builder);
    WriteSetting(workspace, kSettingsSection, "LibraryFile", workspace.LibraryBase + ".tlc",
                 kTextSetting, 0, false);
    workspace.Front->PumpMessages();
    const Status loaded = LoadLibrary(workspace, LibraryCaller::Builder, {}, analysisHooks);
    // The build's status is placed before the load's status.
    return FirstFailure({NotBuilt(built), loaded});
}

Status NewLibrary(Workspace& workspace, LibraryBuilder& builder, const std::string& name,
                  const AnalysisHooks& analysisHooks) {
    // These checks come before CheckLibraryName, so an empty name is refused without a warning.
    if (name.empty() || builder.PictureCount < 3)
        return Status::Error(ErrorKind::InvalidArgument, "a name and at least 3 pictures needed");
    if (Status s = CheckLibraryName(name); !s.ok()) return s;
    return workspace.Prefs.AutoLoadNewLibrary
               ? BuildAndLoadLibrary(workspace, builder, name, analysisHooks)
               : CreateLibrary(workspace, builder, name);
}

}  // namespace tz
