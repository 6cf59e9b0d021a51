#include "library/LibraryLoader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <utility>

#include "base/FrontEnd.h"
#include "base/TextUtil.h"
#include "imageio/ImageIO.h"
#include "lang/NoticeText.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"
#include "library/TileSheet.h"
#include "workspace/MemoryFigures.h"
#include "workspace/Settings.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// `failure` with `notice` telling two interface texts.
Status WithTwoTexts(Status failure, Notice notice, TextId first, TextId second) {
    return failure.Tell(notice.Add(Numbered(first)).Add(Numbered(second)));
}

// What a header that is no library tells: the texts 202 and 213 for a file that is no library,
// 203 for too many tiles, the reason itself for numbers that are no numbers.
Status HeaderFailure(Status error) {
    if (error.kind() == ErrorKind::TooLarge)
        return error.Tell(Notice::Warning().Add(Numbered(TextId::TooManyPictures)));
    if (error.kind() == ErrorKind::InvalidArgument)
        return error.Tell(Notice::Warning().AddDetail(error.message()));
    return WithTwoTexts(std::move(error), Notice::Information(), TextId::NoValidLibrary,
                        TextId::LibraryReadAborted);
}

std::string DetailLine(TextId text, int value) {
    char number[32];
    std::snprintf(number, sizeof number, " = %d", value);
    return " * " + InterfaceText(text) + number;
}

void AddLibraryLines(Workspace& workspace) {
    workspace.Log.Add(std::string(49, '-'));
    workspace.Log.Add(InterfaceText(TextId::Library) + ": " + workspace.LibraryName);
    workspace.Log.Add(DetailLine(TextId::LibraryTileSize, workspace.LibraryTileSize));
    workspace.Log.Add(DetailLine(TextId::NumberOfPictures, workspace.LibraryCount));
}

// Keeps the tiles whose cells lie wholly inside the decoded picture, counted from the first,
// and lays the sheet out anew when that changes its SheetSide.
int FitTilesToPicture(Picture& sheet, const LibraryHeader& header) {
    const int inside =
        TilesInPicture(header.TileCount, header.TileSize, sheet.Width(), sheet.Height());
    const int count = CountThatFitsCells(inside);
    if (count > 0 && SheetSide(count) != SheetSide(header.TileCount))
        RelayoutTileSheet(sheet, header.TileSize, SheetSide(header.TileCount), count);
    return count;
}

Status DecodeTileSheet(const std::string& path, const LibraryHeader& header, Picture& sheet,
                       int& usableCount) {
    if (Status s = LoadPictureFile(path, sheet); !s.ok()) return s;
    try {
        usableCount = FitTilesToPicture(sheet, header);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, path + ": no memory to lay out the tiles");
    }
    if (usableCount == 0)
        return Status::Error(ErrorKind::Corrupt, path + ": the picture holds no whole tile");
    return Status::Ok();
}

void TakeLibrary(Workspace& workspace, const LibraryHeader& header, Picture&& sheet, int count) {
    workspace.ShapeLetter = header.ShapeLetter;
    workspace.LibraryTileSize = static_cast<uint16_t>(header.TileSize);
    workspace.LibraryCount = count;
    workspace.TileSheet = std::move(sheet);
    FitTileSizeBar(workspace.SizeBar, header.TileSize);
}

// Makes LibraryBase + ".tlc" the workspace's library, without analysing it; a failure tells the
// user why and leaves the tile data as they were. `fileTiles` is the header's count.
Status TakeLibraryFile(Workspace& workspace, int& fileTiles) {
    const std::string path = workspace.LibraryBase + ".tlc";
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return WithTwoTexts(Status::Error(ErrorKind::NotFound, path + ": library file not found"),
                            Notice::Warning(), TextId::LibraryNotFound,
                            TextId::LoadValidLibraryFirst);
    LibraryHeader header;
    if (Status s = ReadLibraryHeader(path, header); !s.ok()) return HeaderFailure(std::move(s));
    Picture sheet;
    int count = 0;
    if (Status s = DecodeTileSheet(path, header, sheet, count); !s.ok())
        return WithTwoTexts(std::move(s), Notice::Information(), TextId::NoValidLibrary,
                            TextId::LibraryReadAborted);
    workspace.LibraryName = fs::path(workspace.LibraryBase).filename().string();
    TakeLibrary(workspace, header, std::move(sheet), count);
    fileTiles = header.TileCount;
    return Status::Ok();
}

}  // namespace

void FitTileSizeBar(BarValue& bar, int libraryTileSize) {
    // Tiles under 24 pixels give a maximum below the bar's minimum: such a library is used at
    // the smallest tile size, its tiles enlarged, so the range never turns empty.
    bar.Max = std::max(bar.Min, TileSizeBarMaximum(libraryTileSize));
    bar.Position = std::clamp(bar.Position, bar.Min, bar.Max);
}

Status LoadLibrary(Workspace& workspace, LibraryCaller caller, const std::string& chosenFile,
                   const AnalysisHooks& analysisHooks) {
    const bool chosen =
        caller == LibraryCaller::LibraryButton || caller == LibraryCaller::LoadLibraryMenu;
    if (chosen && chosenFile.empty()) return Status::Error(ErrorKind::Cancelled, "no file chosen");
    const std::string previousBase = workspace.LibraryBase;
    if (chosen) workspace.LibraryBase = DropLastCharacters(chosenFile, 4);
    int fileTiles = 0;
    if (Status taken = TakeLibraryFile(workspace, fileTiles); !taken) {
        // A file that could not be loaded is neither used nor remembered.
        workspace.LibraryBase = previousBase;
        return taken;
    }
    if (chosen)
        WriteSetting(workspace, kSettingsSection, "LibraryFile", workspace.LibraryBase + ".tlc",
                     kTextSetting, 0, false);
    const Status analysed = AnalyzeLib(workspace, analysisHooks);
    ShowMemoryFigures(*workspace.Front);
    AddLibraryLines(workspace);
    if (workspace.LibraryCount < fileTiles)
        workspace.Log.Add("Warning: only " + std::to_string(workspace.LibraryCount) + " of the " +
                          std::to_string(fileTiles) +
                          " tiles of the library lie inside its picture");
    return analysed;
}

}  // namespace tz
