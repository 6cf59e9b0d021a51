/*
 * Checks the Xtra Large mode end to end. The pure parts come first: the table from enhance level
 * to enlarge filter and source share, the level picked by the auto-enhance box, and the tie order
 * of the key sort against the candidate sort. The blend of source into tile is then checked byte
 * by byte, both through DrawPlacedTiles and through every row-blend variant. A fixture then runs
 * StartProcess with the Xtra Large renderer hooked in, loading a flat source and flat tiles first.
 * It checks the blended colours, what a finished, stopped or failed run leaves in the workspace
 * and log, the on/off switch, and the zoom minimum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Rounding.h"
#include "engine/CandidateSelection.h"
#include "engine/DrawTiles.h"
#include "engine/SetSize.h"
#include "engine/StartProcess.h"
#include "engine/TileBlend.h"
#include "engine/XtraLarge.h"
#include "engine/XtraRenderer.h"
#include "engine_fixtures.h"
#include "imageio/ImageIO.h"
#include "lang/NoticeText.h"
#include "output/XtraLevel.h"
#include "render_support.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::EnglishTexts;
using testing::FlatPicture;
using testing::Rgb;
using testing::ScriptedFrontEnd;
using testing::TempFolder;

// Level 1 alone uses the Linear filter; levels 2 to 4 use Bell, with the source share rising 20,
// 23, 26. Level 0 has share 0, which leaves tiles unchanged.
TEST(XtraLevelTable, FilterAndSourceShare) {
    struct Row {
        int Level;
        ResampleFilter Filter;
        int Share;
    };
    const std::vector<Row> table{{0, ResampleFilter::Bell, 0},
                                 {1, ResampleFilter::Linear, 15},
                                 {2, ResampleFilter::Bell, 20},
                                 {3, ResampleFilter::Bell, 23},
                                 {4, ResampleFilter::Bell, 26}};
    for (const Row& row : table) {
        EXPECT_EQ(XtraEnlargeFilter(row.Level), row.Filter) << "level " << row.Level;
        EXPECT_EQ(XtraSourceShare(row.Level), row.Share) << "level " << row.Level;
    }
}

// AutoBoxSet copies the button's level into XtraEnhanceLevel only while auto-enhance is on, and
// gives 0 otherwise.
TEST(XtraLevelTable, AutoEnhanceOffMeansLevelZero) {
    Workspace ws;
    ws.XtraLevelButton = 3;
    AutoBoxSet(ws);
    EXPECT_EQ(ws.XtraEnhanceLevel, 0);
    ws.XtraAutoEnhance = true;
    AutoBoxSet(ws);
    EXPECT_EQ(ws.XtraEnhanceLevel, 3);
}

TEST(XtraKeySort, EqualDifferencesFollowTheKeySort) {
    // Keys 0 | 5 3 3 1 with halving gaps 2, 1 leave candidate 2 before candidate 1; the candidate
    // sort (gaps 4, 1) would keep 1 before 2.
    const std::vector<uint16_t> differences{5, 3, 3, 1};
    SelectionScratch scratch;
    std::vector<int32_t> best;
    KeySortBestCandidates(differences, 4, best, scratch);
    // Ordered from the smallest difference: candidate 3 (difference 1), the two with 3, then
    // candidate 0 (difference 5).
    EXPECT_EQ(best, (std::vector<int32_t>{3, 2, 1, 0}));
    SelectBestCandidates(differences, 4, best, scratch);
    EXPECT_EQ(best, (std::vector<int32_t>{3, 1, 2, 0}));
    KeySortBestCandidates(differences, 10, best, scratch);  // fewer candidates than asked for
    EXPECT_EQ(best.size(), 4u);
}

TEST(XtraBlend, EveryPairOfBytesAtEveryLevel) {
    // One 256-pixel tile over a picture of the same size: the picture's bytes run along x and
    // the tile's along y, so every pair of 0..255 is blended once in each channel.
    Workspace ws;
    // The single tile puts byte y in channel 0, 255 - y in channel 1 and a mix of x and y in
    // channel 2. The picture below carries byte x in channels 0 and 1, so each column pairs one
    // picture byte with every tile byte.
    testing::InstallLibrary(ws, 256, 1, [](Picture& sheet, int left, int top, int side, int) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                uint8_t* p = sheet.Pixel(left + x, top + y);
                p[0] = static_cast<uint8_t>(y);
                p[1] = static_cast<uint8_t>(255 - y);
                p[2] = static_cast<uint8_t>((y + 7 * x) % 256);
            }
        }
    });
    // A picture narrower than the tile clips the cell: its rows end in a short remainder.
    for (const int width : {256, 250}) {
        Picture under(width, 256);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* p = under.Pixel(x, y);
                p[0] = p[1] = static_cast<uint8_t>(x);
                p[2] = static_cast<uint8_t>((x * 3 + y) % 256);
            }
        }
        // The list keeps an empty first entry ahead of its single placed cell.
        const std::vector<PlacedCell> sorted{{}, {1, 1}};
        for (const int level : {1, 2, 3, 4}) {
            TileDrawing drawing{256, 256, 1, true, {}};
            drawing.SourceShare = XtraSourceShare(level);
            Picture mosaic = under.Clone();
            DrawPlacedTiles(ws, sorted, drawing, mosaic);
            // The expected byte is the share-weighted mean, rounded half to even. At level 2,
            // share 20, picture 100 over tile 200 gives (2000 + 16000) / 100 = 180.
            const int w = drawing.SourceShare;
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < width; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        // The tile byte is read from the sheet at the same x, y as the picture
                        // byte, so this relies on the one tile lying at the sheet's origin.
                        const int u = under.Pixel(x, y)[c], t = ws.TileSheet.Pixel(x, y)[c];
                        const int expected =
                            static_cast<int>(RoundHalfEven((w * u + (100 - w) * t) / 100.0));
                        ASSERT_EQ(mosaic.Pixel(x, y)[c], expected)
                            << "level " << level << " under " << u << " tile " << t << " width "
                            << width;
                    }
                }
            }
        }
    }
}

// Every form of the row blend, at every share, gives the rounded share of every pair of bytes,
// for rows of any length (the wide forms leave a rest to the plain one).
TEST(XtraBlend, EveryFormGivesTheRoundedShareOfEveryPair) {
    // Index i holds tile byte i / 256 and picture byte i % 256, so all 65536 pairs occur once. The
    // extra last byte is zero in both and serves as a guard.
    constexpr size_t kPairs = 256 * 256;
    std::vector<uint8_t> tile(kPairs + 1), under(kPairs + 1);  // one byte past every row
    for (size_t i = 0; i < kPairs; ++i) {
        tile[i] = static_cast<uint8_t>(i / 256);
        under[i] = static_cast<uint8_t>(i % 256);
    }
    for (const auto& variant : TileBlendVariants()) {
        for (int share = 0; share <= 100; ++share) {
            // Besides the full row, two short odd lengths make each row end with a remainder for
            // the plain form to finish.
            for (const size_t length : {kPairs, size_t{47}, size_t{15}}) {
                // The copy is both the picture row and the output, so Run blends in place; it
                // carries the guard byte one past the row.
                std::vector<uint8_t> blended(under.begin(), under.begin() + length + 1);
                variant.Run(share, tile.data(), blended.data(), length);
                for (size_t i = 0; i < length; ++i) {
                    const int expected = static_cast<int>(
                        RoundHalfEven((share * under[i] + (100 - share) * tile[i]) / 100.0));
                    ASSERT_EQ(blended[i], expected)
                        << variant.Name << " share " << share << " under " << int{under[i]}
                        << " tile " << int{tile[i]} << " length " << length;
                }
                ASSERT_EQ(blended[length], under[length]) << variant.Name << " wrote past the row";
            }
        }
    }
}

class XtraRenderTest : public ::testing::Test {
  protected:
    // A flat source file of `colour`, loaded as the source at 120 x 90, tile 24, amount 10,
    // oversize 5, and a library of flat tiles.
    void Prepare(Rgb colour, const std::vector<Rgb>& tiles) {
        // The source is written, loaded, and then kept on disk, because the render reads the file
        // again (see the unreadable-source test).
        ws_.SourceFile = folder_.File("source.bmp");
        ASSERT_TRUE(SaveBmp(FlatPicture(120, 90, colour), ws_.SourceFile).ok());
        ASSERT_TRUE(LoadPicture(ws_, ws_.SourceFile).Result.ok());
        // The size bar is the tile side in the Xtra picture: its width comes out as GridColumns x
        // 24.
        ws_.SizeBar.Position = 24;
        ws_.AmountBar.Position = 10;
        ws_.XXLBar.Position = 5;
        SetSize(ws_);
        testing::InstallFlatLibrary(ws_, 30, static_cast<int>(tiles.size()),
                                    [&](int k) { return tiles[k - 1]; });
        ws_.XtraLargeOn = true;
        // Makes StartProcess render through RenderXtraLarge into xtra_, which the tests then
        // inspect.
        hooks_.XtraLargeRenderer = [this] { return RenderXtraLarge(ws_, xtra_, hooks_); };
    }

    StartOutcome Start(int level) {
        // Level 0 is reached by switching auto-enhance off, since AutoBoxSet then gives 0. The
        // button itself is never set below 1.
        ws_.XtraAutoEnhance = level > 0;
        ws_.XtraLevelButton = std::max(level, 1);
        AutoBoxSet(ws_);
        // Logged and LoggedPrefix look only at lines added after this point, so earlier runs in
        // the same test cannot satisfy them.
        firstLine_ = ws_.Log.Lines().size();
        StartOutcome outcome = StartProcess(ws_, hooks_);
        // Passing both notices to the front end fills its Warnings, which the unreadable-source
        // test reads.
        ShowNotices(frontEnd_, outcome.Refusal);  // as the window shows them
        ShowNotices(frontEnd_, outcome.Render.Result);
        return outcome;
    }

    bool Logged(const std::string& line) const {
        const auto& lines = ws_.Log.Lines();
        return std::find(lines.begin() + static_cast<ptrdiff_t>(firstLine_), lines.end(), line) !=
               lines.end();
    }
    bool LoggedPrefix(const std::string& prefix) const {
        const auto& lines = ws_.Log.Lines();
        // rfind with position 0 matches only at the start, so this is a prefix test.
        return std::any_of(lines.begin() + static_cast<ptrdiff_t>(firstLine_), lines.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    EnglishTexts texts_;
    TempFolder folder_;
    Workspace ws_;
    // The front end is built on ws_, so ws_ must be declared, and so constructed, before it.
    ScriptedFrontEnd frontEnd_{ws_};
    Picture xtra_;
    RenderHooks hooks_;
    size_t firstLine_ = 0;
};

TEST_F(XtraRenderTest, BlendsTheSourceShareIntoEveryTilePixel) {
    struct Case {
        int Level;
        Rgb Source, Tile, Expected;
    };
    const std::vector<Case> cases{
        // 23 % of red 200 over 77 % of red 100 is 123; (1150 + 11550) / 100 = 127;
        // 19635 / 100 = 196.35.
        {3, {200, 50, 0}, {100, 150, 255}, {123, 127, 196}},
        // 15 x 70 / 100 = 10.5 goes to the even 10; 15 x 90 / 100 = 13.5 to 14.
        {1, {70, 90, 0}, {0, 0, 0}, {10, 14, 0}},
        {0, {200, 50, 0}, {100, 150, 255}, {100, 150, 255}},  // tiles unchanged
    };
    for (const Case& c : cases) {
        Prepare(c.Source, {c.Tile});
        const StartOutcome outcome = Start(c.Level);
        ASSERT_TRUE(outcome.Render.MosaicDrawn) << outcome.Render.Result.message();
        ASSERT_GE(ws_.GridColumns, 2);
        ASSERT_GE(ws_.GridRows, 2);
        ASSERT_EQ(xtra_.Width(), ws_.GridColumns * 24);
        ASSERT_EQ(xtra_.Height(), ws_.GridRows * 24);
        for (const auto& [x, y] :
             {std::pair{0, 0}, {30, 40}, {xtra_.Width() - 1, xtra_.Height() - 1}}) {
            // Pixels are stored blue first: byte 2 is red and byte 0 is blue.
            const uint8_t* p = xtra_.Pixel(x, y);
            EXPECT_EQ(p[2], c.Expected.R) << "level " << c.Level;
            EXPECT_EQ(p[1], c.Expected.G) << "level " << c.Level;
            EXPECT_EQ(p[0], c.Expected.B) << "level " << c.Level;
        }
    }
}

TEST_F(XtraRenderTest, RunsInOnePictureAndWritesItsOwnSummary) {
    Prepare({200, 30, 30}, {{250, 20, 20}, {20, 250, 20}, {20, 20, 250}});
    // Both pictures hold data before the run, so the checks below show that the run replaces them.
    ws_.MosaicPicture = FlatPicture(300, 200, {1, 2, 3});
    ws_.OutputPicture = FlatPicture(300, 200, {1, 2, 3});
    ws_.Prefs.Randomize = false;  // no effect in this mode
    ws_.DistanceBar.Position = 1;
    // The layers must end at this viewer size, 64 x 48.
    hooks_.Reload.ViewerWidth = 64;
    hooks_.Reload.ViewerHeight = 48;
    const StartOutcome outcome = Start(0);
    ASSERT_TRUE(outcome.Render.Finished) << outcome.Render.Result.message();
    // Released into the small black work picture: nothing uninitialised is left in them.
    for (const Picture* released : {&ws_.MosaicPicture, &ws_.OutputPicture, &ws_.SourceOverlay}) {
        // Each released picture must be 10 x 10 with every byte zero.
        ASSERT_EQ(released->Width(), 10);
        ASSERT_EQ(released->Height(), 10);
        EXPECT_TRUE(std::all_of(released->Data(), released->Data() + released->ByteSize(),
                                [](uint8_t byte) { return byte == 0; }));
    }
    // The main viewer's layers are empty again, the viewer's size, as after a picture load.
    for (const ViewerLayer* layer : {&ws_.MosaicLayer, &ws_.GridLayer, &ws_.OverlayLayer}) {
        const Picture& bitmap = layer->Bitmap;
        ASSERT_EQ(bitmap.Width(), 64);
        ASSERT_EQ(bitmap.Height(), 48);
        ASSERT_EQ(bitmap.Format(), PixelFormat::Bgra32);
        // In Bgra32 every fourth byte from byte 3 is alpha; all zero means every pixel is fully
        // transparent.
        for (size_t i = 3; i < bitmap.ByteSize(); i += 4)
            ASSERT_EQ(bitmap.Data()[i], 0) << "an opaque pixel at byte " << i;
    }
    EXPECT_EQ(ws_.SourcePicture.Width(), 120);  // kept
    // Distance 1: every cell gets its best tile, the red one.
    for (size_t i = 1; i < ws_.Engine.CellList.size(); ++i)
        EXPECT_EQ(ws_.Engine.CellList[i].Tile, 1);
    // Level 0 leaves tile 1, red 250, unblended.
    EXPECT_EQ(xtra_.Pixel(10, 10)[2], 250);
    EXPECT_TRUE(Logged("Tiles: " + std::to_string(ws_.GridColumns) + "H x " +
                       std::to_string(ws_.GridRows) + "V"));
    EXPECT_TRUE(LoggedPrefix("Total creation time "));
    // The summary must use the form with a space, and no line may use the colon form.
    EXPECT_FALSE(LoggedPrefix("Total creation time:"));
    EXPECT_EQ(ws_.Mosaic.Kind, MosaicKind::XtraLarge);
    EXPECT_FALSE(ws_.Rendering);
}

TEST_F(XtraRenderTest, AStopRequestWindsDownCleanly) {
    Prepare({200, 30, 30}, {{250, 20, 20}, {20, 250, 20}});
    int pumps = 0;
    // Counts message pumps; the fourth one presses create again, which the run takes as a stop.
    frontEnd_.OnPump = [&] {
        if (++pumps == 4) StartProcess(ws_, hooks_);  // the create button pressed again
    };
    const StartOutcome outcome = Start(2);
    EXPECT_TRUE(outcome.Render.Result.ok());
    EXPECT_TRUE(outcome.Render.Stopped);
    EXPECT_FALSE(outcome.Render.Finished);
    EXPECT_FALSE(outcome.Render.MosaicDrawn);
    EXPECT_FALSE(ws_.Rendering);
    // The stop request is cleared again once the run has wound down.
    EXPECT_FALSE(ws_.AbortRequested);
    EXPECT_FALSE(LoggedPrefix("Total creation time"));
    EXPECT_TRUE(LoggedPrefix("Picture creation time"));
    // No half-painted picture passes for a mosaic: the viewer gets the source back.
    EXPECT_EQ(ws_.Mosaic.Kind, MosaicKind::None);
    const Picture& source = ws_.SourcePicture;
    // After a stop, xtra_ holds an exact copy of the source picture.
    ASSERT_EQ(xtra_.Width(), source.Width());
    ASSERT_EQ(xtra_.Height(), source.Height());
    EXPECT_TRUE(
        std::equal(source.Data(), source.Data() + source.ByteSize(), std::as_const(xtra_).Data()));
}

TEST_F(XtraRenderTest, AnUnreadableSourceStopsTheRunWithItsReason) {
    Prepare({200, 30, 30}, {{250, 20, 20}});
    // Removing the file after it loaded makes only the render's own read of it fail.
    ASSERT_TRUE(std::filesystem::remove(ws_.SourceFile));
    const StartOutcome outcome = Start(1);
    EXPECT_FALSE(outcome.Render.Result.ok());
    EXPECT_FALSE(outcome.Render.MosaicDrawn);
    ASSERT_EQ(frontEnd_.Warnings.size(), 1u);
    // The warning must begin with this text and name the file.
    EXPECT_EQ(frontEnd_.Warnings[0].rfind("The source picture cannot be read: ", 0), 0u);
    EXPECT_NE(frontEnd_.Warnings[0].find("source.bmp: "), std::string::npos);
    EXPECT_FALSE(ws_.Rendering);
    EXPECT_EQ(ws_.Mosaic.Kind, MosaicKind::None);
}

TEST(XtraLargeSwitch, OnAndOffResetTheOversizeAndLogBoth) {
    EnglishTexts texts;
    Workspace ws;
    ws.SourceWidth = 1000;
    ws.SourceHeight = 750;
    ws.XXLBar.Position = 9;
    XtraLargeOutcome outcome = XtraLarge(ws, true);
    EXPECT_TRUE(ws.XtraLargeOn);
    EXPECT_TRUE(outcome.OversizeReset);
    XtraLarge(ws, false);
    EXPECT_FALSE(ws.XtraLargeOn);
    EXPECT_EQ(ws.XXLBar.Position, 5);
    EXPECT_EQ(ws.GridColumns, 83);  // 1000 x 3.0 x 1.0 / 36, the factor 1.0
    const auto& lines = ws.Log.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Xtra Large activated");
    EXPECT_EQ(lines.back(), "Xtra Large deactivated");

    ws.ProjectLoading = true;  // a project brings its own oversize
    ws.XXLBar.Position = 12;
    outcome = XtraLarge(ws, true);
    EXPECT_FALSE(outcome.OversizeReset);
    EXPECT_EQ(ws.XXLBar.Position, 12);
}

TEST(XtraZoom, MinimumFromTheViewerAndTheMosaic) {
    // 40 x 600 / 3600 is 6.67, which rounds to 7.
    EXPECT_EQ(XtraZoomMinimum(800, 600, {100, 100}, 36, 36), Round(40.0 * 600 / 3600));
    // A zero width in the mosaic size gives a minimum of 0.
    EXPECT_EQ(XtraZoomMinimum(800, 600, {0, 100}, 36, 36), 0);
}

}  // namespace
}  // namespace tz
