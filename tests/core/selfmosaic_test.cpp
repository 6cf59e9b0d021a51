/*
 * Tests how the source picture is cut into a tile library of its own, through AutoTessarize and
 * CutSourceIntoTiles. The fixture's Prepare puts a patterned picture and the bar positions into
 * the workspace, and SetSize then derives the grid from them. Each test then checks several
 * results: the library count, the size of the tile sheet and the pixels cut into it, the refusals
 * for too many cells or no picture, and what switching the tool off does to the library and the
 * log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/IniFile.h"
#include "engine/SetSize.h"
#include "engine/TileAnalysis.h"
#include "engine_fixtures.h"
#include "library/SelfMosaic.h"
#include "recording_frontend.h"
#include "render_support.h"
#include "resample/Resample.h"
#include "workspace/Settings.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::ShownBy;

using testing::EnglishTexts;
using testing::FlatPicture;
using testing::ScriptedFrontEnd;
using testing::TempFolder;

// Colours that change from pixel to pixel, so that every cut square differs.
Picture PatternPicture(int width, int height) {
    // Each channel is taken from the coordinates and wraps modulo 256 through the uint8_t cast;
    // for example x = 40, y = 0 gives p[0] = 280 - 256 = 24.
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 3);
            p[2] = static_cast<uint8_t>(x);
        }
    }
    return picture;
}

// Compares a side x side square one row at a time, with memcmp over side * 3 bytes, so it assumes
// 3 bytes per pixel stored next to each other along a row. There is no bounds check: both squares
// must lie inside their pictures.
bool SameSquare(const Picture& a, int ax, int ay, const Picture& b, int bx, int by, int side) {
    for (int y = 0; y < side; ++y) {
        if (std::memcmp(a.Pixel(ax, ay + y), b.Pixel(bx, by + y), static_cast<size_t>(side) * 3))
            return false;
    }
    return true;
}

class SelfMosaicTest : public ::testing::Test {
  protected:
    // The tile size, amount and XXL positions go into the bars first, because SetSize reads them
    // to fill GridColumns, GridRows and the tile size; XXLBar is fixed at 5 for every test.
    void Prepare(int width, int height, int tile, int amount) {
        ws_.SourcePicture = PatternPicture(width, height);
        ws_.SourceWidth = width;
        ws_.SourceHeight = height;
        ws_.SizeBar.Position = tile;
        ws_.AmountBar.Position = amount;
        ws_.XXLBar.Position = 5;
        SetSize(ws_);
    }

    EnglishTexts texts_;
    Workspace ws_;
    // Declared after ws_, so ws_ is already constructed when the front end is given it.
    ScriptedFrontEnd frontEnd_{ws_};
};

TEST_F(SelfMosaicTest, CutsEveryCellIntoTheSheetColumnByColumn) {
    Prepare(1000, 750, 36, 30);
    // 83 x 62 = 5146 cells, which is under the 7500 limit that the refusal test exceeds.
    ASSERT_EQ(ws_.GridColumns, 83);
    ASSERT_EQ(ws_.GridRows, 62);
    const AutoTessarizeOutcome outcome = AutoTessarize(ws_, true);
    ASSERT_TRUE(outcome.Cut) << outcome.Result.message();
    EXPECT_EQ(ws_.LibraryCount, 5146);
    EXPECT_EQ(ws_.LibraryTileSize, 36);
    EXPECT_EQ(ws_.TileSheet.Width(), 2592);  // SheetSide round(71.74) = 72
    EXPECT_EQ(ws_.TileSheet.Height(), 2592);
    EXPECT_EQ(ws_.Engine.AnalysedCount, 5146);

    Picture work;
    // The source is resampled to exactly 83 x 36 by 62 x 36 pixels, so every cell is a whole
    // 36-pixel square to compare against. Tile n, counted from 1, comes from source column (n - 1)
    // / 62 and row (n - 1) % 62, and lands in sheet column (n - 1) / 72 and row (n - 1) % 72.
    ResampleInto(ws_.SourcePicture, work, 83 * 36, 62 * 36, ResampleFilter::FastLinear);
    // Source cell (2, 1) is tile 63: sheet column 0, row 62.
    EXPECT_TRUE(SameSquare(ws_.TileSheet, 0, 62 * 36, work, 36, 0, 36));
    EXPECT_TRUE(SameSquare(ws_.TileSheet, 0, 0, work, 0, 0, 36));  // tile 1
    // Tile 5146, the last: cell (83, 62) at sheet column 71, row 5145 - 71 x 72 = 33.
    EXPECT_TRUE(SameSquare(ws_.TileSheet, 71 * 36, 33 * 36, work, 82 * 36, 61 * 36, 36));

    // A successful cut leaves the tool switched on, labels the library with the tool's name and
    // logs the activation.
    EXPECT_TRUE(ws_.AutoTessarizeOn);
    EXPECT_EQ(outcome.LibraryLabel, "Lib: Tessarin Zudi");
    EXPECT_EQ(ws_.Log.Lines().back(), "The Tessarin tool activated");
}

TEST_F(SelfMosaicTest, MoreThan7500CellsAreRefusedAndTheLibraryStays) {
    // A six-tile library of 30-pixel red tiles is installed first, so the test can show that a
    // refused cut leaves it in place.
    testing::InstallFlatLibrary(ws_, 30, 6, [](int k) {
        return testing::Rgb{uint8_t(k * 40), 0, 0};
    });
    // The clone is taken before Prepare, so it holds the sheet of the installed library.
    const Picture sheetBefore = ws_.TileSheet.Clone();
    Prepare(1000, 1000, 24, 30);
    ASSERT_EQ(ws_.GridColumns, 124);  // 124.5 goes to the even 124
    ASSERT_EQ(ws_.GridRows, 124);
    // 124 x 124 = 15376 cells is over 7500, so the cut is refused with TooLarge.
    const AutoTessarizeOutcome outcome = AutoTessarize(ws_, true);
    EXPECT_EQ(outcome.Result.kind(), ErrorKind::TooLarge);
    EXPECT_FALSE(outcome.Cut);
    EXPECT_TRUE(outcome.Activated);  // still marked On and logged
    ShownBy(frontEnd_, outcome.Result);
    ASSERT_EQ(frontEnd_.Warnings.size(), 1u);
    EXPECT_EQ(frontEnd_.Warnings[0], "Too many sub-pictures (>7500).\nTry a bigger tile size.");
    EXPECT_EQ(ws_.LibraryCount, 6);
    EXPECT_EQ(ws_.LibraryTileSize, 30);
    // The side is the old sheet's width, so the whole square sheet is compared pixel for pixel.
    EXPECT_TRUE(SameSquare(ws_.TileSheet, 0, 0, sheetBefore, 0, 0, sheetBefore.Width()));
    EXPECT_EQ(ws_.Log.Lines().back(), "The Tessarin tool activated");
}

TEST_F(SelfMosaicTest, CellsBeyondTheSheetAreLeftOut) {
    // The grid is set directly rather than through SetSize, so the cell count can exceed what the
    // sheet holds: sqrt(1250) = 35.36 rounds to 35, and 35 x 35 = 1225 places, so 25 cells are
    // dropped.
    ws_.SourcePicture = PatternPicture(250, 500);
    ws_.TileWidth = ws_.TileHeight = 10;
    ws_.GridColumns = 25;  // 1250 cells, but SheetSide 35 has 1225 places
    ws_.GridRows = 50;
    ASSERT_TRUE(ShownBy(frontEnd_, CutSourceIntoTiles(ws_)).ok());
    EXPECT_EQ(ws_.LibraryCount, 1225);
    // 35 places x 10 pixels.
    EXPECT_EQ(ws_.TileSheet.Width(), 350);
    AnalysisReport report;
    // AnalyzeLib finds no tile outside the sheet, because LibraryCount was cut down to the places
    // the sheet has.
    ASSERT_TRUE(AnalyzeLib(ws_, {}, &report).ok());
    EXPECT_EQ(report.TilesOutsideSheet, 0);
}

TEST_F(SelfMosaicTest, SwitchingOnWithoutAPictureIsRefused) {
    // No SourcePicture is set, so switching on must fail while the installed library stays.
    testing::InstallFlatLibrary(ws_, 30, 6, [](int) { return testing::Rgb{9, 9, 9}; });
    ws_.SizeBar.Position = 36;
    SetSize(ws_);
    // The log size is kept so the test can show that a refused switch-on adds no log line.
    const size_t lines = ws_.Log.Lines().size();
    const AutoTessarizeOutcome outcome = AutoTessarize(ws_, true);
    EXPECT_FALSE(outcome.Result.ok());
    EXPECT_FALSE(outcome.Activated);
    EXPECT_FALSE(ws_.AutoTessarizeOn);
    ShownBy(frontEnd_, outcome.Result);
    EXPECT_EQ(frontEnd_.Warnings, std::vector<std::string>{MessageText(Message::NoPictureToCut)});
    EXPECT_EQ(ws_.LibraryCount, 6);
    EXPECT_EQ(ws_.Log.Lines().size(), lines);
}

TEST_F(SelfMosaicTest, SwitchingOffLoadsTheLibraryOfTheSettings) {
    // The temporary folders hold no settings file and no library files, so switching off cannot
    // load anything.
    TempFolder folder;
    ws_.DataFolder = folder.File("data");
    ws_.LibrariesFolder = folder.File("libraries");
    Prepare(200, 150, 24, 10);
    ASSERT_TRUE(AutoTessarize(ws_, true).Cut);
    const int cutCount = ws_.LibraryCount;

    // No settings file: the default library, which is missing here; the cut tiles stay.
    const AutoTessarizeOutcome off = AutoTessarize(ws_, false);
    EXPECT_FALSE(off.Result.ok());
    // LibraryBase is the default library file with its last four characters, the extension,
    // removed.
    EXPECT_EQ(ws_.LibraryBase,
              DefaultLibraryFile(ws_).substr(0, DefaultLibraryFile(ws_).size() - 4));
    EXPECT_TRUE(ws_.LibraryBase.ends_with("/Food 1250"));
    // The load failed, so the tiles that were cut are still the library.
    EXPECT_EQ(ws_.LibraryCount, cutCount);
    EXPECT_FALSE(ws_.AutoTessarizeOn);
    EXPECT_EQ(ws_.Log.Lines().back(), "The Tessarin tool deactivated");
}

}  // namespace
}  // namespace tz
