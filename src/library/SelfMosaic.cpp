/*
 * Turns the loaded source picture into a self-mosaic library, and switches that mode on and off.
 * CutSourceIntoTiles resamples the source so that each grid cell is exactly side × side pixels. It
 * then copies the cells into a TileSheet laid out like a library file's and runs the tile
 * analysis. AutoTessarize calls it for On; for Off it reloads the library file named in the
 * settings.
 */
#include "library/SelfMosaic.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/FrontEnd.h"
#include "base/IniFile.h"
#include "base/Rounding.h"
#include "base/TextUtil.h"
#include "lang/NoticeText.h"
#include "library/LibraryLoader.h"
#include "resample/Resample.h"
#include "workspace/LogbookActions.h"
#include "workspace/Settings.h"

namespace tz {
namespace {

Status NoPictureToCut() {
    return Status::Error(ErrorKind::InvalidArgument, "there is no source picture to cut")
        .Tell(Notice::Warning().Add(Numbered(Message::NoPictureToCut)));
}

// Copies the side x side square at (fromX, fromY) of `from` to (toX, toY) of `to`.
void CopySquare(const Picture& from, int fromX, int fromY, Picture& to, int toX, int toY,
                int side) {
    // Copies side × 3 bytes per row (three bytes a pixel), one row at a time, because the square
    // covers only part of each picture row.
    for (int y = 0; y < side; ++y)
        std::memcpy(to.Pixel(toX, toY + y), from.Pixel(fromX, fromY + y),
                    static_cast<size_t>(side) * 3);
}

// The TileSheet of `count` tiles cut from `work`, cell k (column by column, `rows` a column)
// at sheet place k.
Picture CutTileSheet(const Picture& work, int side, int rows, int count, int sheetSide,
                     FrontEnd& frontEnd) {
    // Places past `count` keep this black fill.
    Picture sheet(sheetSide * side, sheetSide * side);
    sheet.Fill(0, 0, 0);
    for (int k = 0; k < count; ++k) {
        // Example with rows 10, sheetSide 12, side 40: tile 23 comes from source column 2, row 3,
        // at (80, 120) and goes to sheet column 1, row 11, at (40, 440).
        CopySquare(work, k / rows * side, k % rows * side, sheet, k / sheetSide * side,
                   k % sheetSide * side, side);
        // Reported once per finished source column, as the number of that column's first tile:
        // with rows 10, k = 19 reports 10.
        if (k % rows == rows - 1) frontEnd.SetProgress(k + 1 - rows);
    }
    return sheet;
}

}  // namespace

Status CutSourceIntoTiles(Workspace& ws, const AnalysisHooks& hooks) {
    // TileWidth serves for both dimensions, so the tiles are square.
    const int side = ws.TileWidth, columns = ws.GridColumns, rows = ws.GridRows;
    if (ws.SourcePicture.Empty()) return NoPictureToCut();
    if (side <= 0 || columns <= 0 || rows <= 0)
        return Status::Error(ErrorKind::InvalidArgument, "the tile grid has no cells");
    FrontEnd& frontEnd = *ws.Front;
    // Multiplied in 64 bits so that columns × rows cannot overflow before the comparison.
    if (int64_t{columns} * rows > kMaxSelfMosaicTiles) {
        frontEnd.SetProgress(0);
        return Status::Error(ErrorKind::TooLarge, "more cells than a library has tiles")
            .Tell(Notice::Warning()
                      .Add(Numbered(TextId::TooManyPictures))
                      .Add(Numbered(TextId::TryBiggerTileSize)));
    }
    try {
        Picture work;
        ResampleInto(ws.SourcePicture, work, columns * side, rows * side,
                     ResampleFilter::FastLinear);
        const int cells = columns * rows;
        // Same rule as SheetSide: 30 × 20 = 600 cells give sqrt(601) ≈ 24.5, which rounds to 25,
        // so 625 places and all 600 cells are kept.
        const int sheetSide = Round(std::sqrt(cells + 1.0));
        // Cells beyond the sheet's places would be tiles without pixels.
        const int count = std::min(cells, sheetSide * sheetSide);
        frontEnd.SetProgressMaximum(count);
        // Nothing in the workspace changes until the resample and the cut have both finished, so a
        // bad_alloc leaves the old library in place.
        ws.TileSheet = CutTileSheet(work, side, rows, count, sheetSide, *ws.Front);
        ws.LibraryCount = count;
        ws.LibraryTileSize = static_cast<uint16_t>(side);
    } catch (const std::bad_alloc&) {
        frontEnd.SetProgress(0);
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory to cut the picture");
    }
    // Runs outside the try; its Status becomes the result.
    const Status analysed = AnalyzeLib(ws, hooks);
    frontEnd.SetProgress(0);
    return analysed;
}

AutoTessarizeOutcome AutoTessarize(Workspace& ws, bool on, const AnalysisHooks& hooks) {
    AutoTessarizeOutcome outcome;
    if (on) {
        if (ws.SourcePicture.Empty()) {
            outcome.Result = NoPictureToCut();
            return outcome;
        }
        // Set before the cut, so the tool stays on even when the cut is refused.
        ws.AutoTessarizeOn = true;
        outcome.Activated = true;
        outcome.Result = CutSourceIntoTiles(ws, hooks);
        outcome.Cut = outcome.Result.ok();
        if (outcome.Cut)
            outcome.LibraryLabel = InterfaceText(TextId::LibraryShort) + ": Tessarin Zudi";
        // Logged whether or not the cut succeeded.
        AddLogLine(ws, InterfaceText(TextId::TessarinToolOn));
        return outcome;
    }
    ws.AutoTessarizeOn = false;
    IniFile ini;
    ini.Load(ws.SettingsFile());  // a missing file gives the default
    const std::string libraryFile =
        ini.ReadString(kSettingsSection, "LibraryFile", DefaultLibraryFile(ws));
    // Drops the last four characters, the ".tlc", because LoadLibrary appends them to LibraryBase.
    ws.LibraryBase = DropLastCharacters(libraryFile, 4);
    // SelfMosaicOff is not a dialog caller, so the setting LibraryFile is not rewritten; Activated
    // stays false.
    outcome.Result = LoadLibrary(ws, LibraryCaller::SelfMosaicOff, {}, hooks);
    AddLogLine(ws, InterfaceText(TextId::TessarinToolOff));
    return outcome;
}

}  // namespace tz
