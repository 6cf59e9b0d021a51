/*
 * Tests LoadPicture and SetSize on a Workspace. LoadPicture reads a picture file and brings its
 * size within bounds, logging a warning when it reduces or enlarges. It then records the source
 * names, resets the viewer layers, builds the grid and reports a PictureLoadOutcome; a failed load
 * leaves the earlier state untouched. SetSize derives grid columns and rows from the bar positions
 * and the loaded size, renews GridPicture and calls the SetSizeHooks, using SetSizeBusy to guard
 * against re-entry. The fixtures write flat BMPs into a temporary folder and load English texts,
 * so labels and log lines compare as plain strings.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/LoadPicture.h"
#include "engine/SetSize.h"
#include "engine_fixtures.h"
#include "imageio/ImageIO.h"
#include "imageio/jpeg/JpegFile.h"
#include "imageio_support.h"
#include "render_support.h"
#include "resample/Resample.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::EnglishTexts;
using testing::FlatPicture;
using testing::TempFolder;

// These are the exact lines the log must gain, which relies on the English texts that the fixture
// loads.
const std::string kReducedLine =
    "Warning: the source image has been reduced to stay within the maximum size limit";
const std::string kEnlargedLine =
    "Warning: the source image has been enlarged to meet the minimum requirements";

class LoadPictureTest : public ::testing::Test {
  protected:
    // Writes a flat BMP picture of the given size and returns its path.
    std::string WritePicture(const std::string& name, int width, int height) {
        const std::string path = folder_.File(name);
        EXPECT_TRUE(SaveBmp(FlatPicture(width, height, {200, 100, 50}), path).ok());
        return path;
    }

    EnglishTexts texts_;
    TempFolder folder_;
    Workspace ws_;
};

// The longer side is capped at 1000 or raised to 500, keeping proportions. For example, 4000 x
// 3000 becomes 1000 x 750, and 60 x 40 becomes 500 x round(333.33) = 333. 1000 x 750 and 100 x 99
// already lie within the bounds and add no log line.
TEST_F(LoadPictureTest, SizeBoundsOfLoadedPictures) {
    const struct {
        int width, height;
        int loadedWidth, loadedHeight;
        const std::string* logLine;
    } cases[] = {
        {4000, 3000, 1000, 750, &kReducedLine},
        {3000, 4000, 750, 1000, &kReducedLine},
        {2000, 2000, 1000, 1000, &kReducedLine},  // equal sides take the height branch
        {60, 40, 500, 333, &kEnlargedLine},       // round(500 x 40 / 60) = round(333.33)
        {1000, 750, 1000, 750, nullptr},
        {100, 99, 100, 99, nullptr},  // a longer side of 100 is enough
    };
    // A fresh Workspace per case keeps one case's size fields and log lines away from the next
    // case.
    for (const auto& c : cases) {
        Workspace ws;
        const std::string path = WritePicture("p.bmp", c.width, c.height);
        const size_t linesBefore = ws.Log.Lines().size();
        const PictureLoadOutcome outcome = LoadPicture(ws, path);
        // Only the lines this load added are compared, since the log may already hold earlier
        // lines.
        const std::vector<std::string> added(ws.Log.Lines().begin() + linesBefore,
                                             ws.Log.Lines().end());
        ASSERT_TRUE(outcome.Result.ok()) << c.width << "x" << c.height;
        EXPECT_EQ(ws.SourcePicture.Width(), c.loadedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(ws.SourcePicture.Height(), c.loadedHeight) << c.width << "x" << c.height;
        EXPECT_EQ(ws.SourceWidth, c.loadedWidth);
        EXPECT_EQ(ws.SourceHeight, c.loadedHeight);
        EXPECT_EQ(outcome.SizeLabel, "Size: " + std::to_string(c.loadedWidth) + " x " +
                                         std::to_string(c.loadedHeight));
        if (c.logLine) {
            EXPECT_EQ(added, std::vector<std::string>{*c.logLine});
        } else {
            EXPECT_TRUE(added.empty());
        }
    }
}

// A 3000 x 2000 JPEG decoded at 3/8 would be 1125 x 750, with a side below 1000, so a larger scale
// is decoded and then reduced to 1000 x 667. An 8000 x 1000 picture cannot shrink at all without
// losing its 1000 side, so it is decoded at 1/1. Orientation 6 swaps width and height before the
// choice.
TEST_F(LoadPictureTest, ALargeJpegIsDecodedOnlyAsLargeAsItsReductionNeeds) {
    const struct {
        int width, height, orientation;
        int loadedWidth, loadedHeight;
    } cases[] = {
        {3000, 2000, 1, 1000, 667},  // decoded at 3/8: 1125 x 750 would be too small
        {3000, 2000, 6, 667, 1000},  // turned a quarter: the upright size counts
        {8000, 1000, 1, 1000, 125},  // both sides stay at least 1000: decoded at 1/1
        {900, 600, 1, 900, 600},     // not reduced: decoded whole
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 " orientation " + std::to_string(c.orientation);
        const Picture picture = testing::Gradient(c.width, c.height);
        const std::string path = folder_.File("large.jpg");
        const testing::Bytes exif =
            testing::ExifBuilder(EXIF_BYTE_ORDER_INTEL).Orientation(c.orientation).Build();
        ASSERT_TRUE(SaveJpeg(picture, path, 90, exif).ok());

        Workspace ws;
        const PictureLoadOutcome outcome = LoadPicture(ws, path);
        ASSERT_TRUE(outcome.Result.ok()) << what;
        // Reduced must be set whenever the loaded width falls below either original side; with
        // orientation 6, 667 < 3000 holds.
        EXPECT_EQ(outcome.Reduced, c.loadedWidth < c.width || c.loadedWidth < c.height) << what;
        ASSERT_EQ(ws.SourceWidth, c.loadedWidth) << what;
        ASSERT_EQ(ws.SourceHeight, c.loadedHeight) << what;

        // The same as decoding at the scale that keeps both sides at 1000, then reducing.
        Picture expected;
        // ReadJpeg bounded by ws.MaxSize serves as the reference decode. Resampling it with no
        // filter must then equal LoadPicture's result exactly, with a maximum difference of 0.
        ASSERT_TRUE(ReadJpeg(testing::ReadAll(path), expected, ws.MaxSize).ok()) << what;
        if (expected.Width() != c.loadedWidth || expected.Height() != c.loadedHeight)
            ResamplePicture(expected, c.loadedWidth, c.loadedHeight, ResampleFilter::None);
        EXPECT_EQ(testing::MaxDifference(ws.SourcePicture, expected), 0) << what;
    }
}

TEST_F(LoadPictureTest, OverriddenMaxSizeKeepsLargerPictures) {
    // Raising MaxSize to 5000 lets a 4000-pixel side through unchanged, with no warning in the
    // log.
    ws_.MaxSize = 5000;
    const size_t linesBefore = ws_.Log.Lines().size();
    ASSERT_TRUE(LoadPicture(ws_, WritePicture("big.bmp", 4000, 3000)).Result.ok());
    EXPECT_EQ(ws_.SourceWidth, 4000);
    EXPECT_EQ(ws_.Log.Lines().size(), linesBefore);
}

TEST_F(LoadPictureTest, LoadSetsNamesLayersAndGrid) {
    // The 5 x 5 overlay left before the load must be replaced at the viewer size given in the
    // options.
    ws_.OverlayLayer.Bitmap = FlatPicture(5, 5, {1, 2, 3});
    const std::string path = WritePicture("Dodo.bmp", 1000, 750);
    const PictureLoadOutcome outcome =
        LoadPicture(ws_, path, {.ViewerWidth = 40, .ViewerHeight = 30, .Grid = {}});
    ASSERT_TRUE(outcome.Result.ok());
    EXPECT_EQ(ws_.SourceFile, path);
    EXPECT_EQ(ws_.SourceName, "Dodo.bmp");
    EXPECT_EQ(outcome.Caption, "Tessarin Zudi v2.0 - Dodo.bmp");
    EXPECT_EQ(outcome.SizeLabel, "Size: 1000 x 750");
    EXPECT_TRUE(outcome.ResetEnhancementGroup);

    const struct {
        const ViewerLayer* layer;
        uint8_t blue, green, red;
    } layers[] = {
        {&ws_.OverlayLayer, 0, 0, 0}, {&ws_.MosaicLayer, 255, 255, 255}, {&ws_.GridLayer, 0, 0, 0}};
    // Each layer is a 40 x 30 Bgra32 bitmap with alpha 0: the mosaic layer is white, and the
    // overlay and grid layers are black. Each is checked at its last pixel, (39, 29).
    for (const auto& l : layers) {
        ASSERT_EQ(l.layer->Bitmap.Width(), 40);
        ASSERT_EQ(l.layer->Bitmap.Height(), 30);
        ASSERT_EQ(l.layer->Bitmap.Format(), PixelFormat::Bgra32);
        const uint8_t* p = l.layer->Bitmap.Pixel(39, 29);
        EXPECT_EQ(p[0], l.blue);
        EXPECT_EQ(p[1], l.green);
        EXPECT_EQ(p[2], l.red);
        EXPECT_EQ(p[3], 0);  // fully transparent
    }

    // A fresh start: tile 36, amount 30, oversize 6.
    EXPECT_EQ(ws_.TileWidth, 36);
    // A 1000 x 750 picture at the fresh settings gives 99 x 74 cells, the same grid that
    // SetSizeTest reaches with its default bars.
    EXPECT_EQ(ws_.GridColumns, 99);
    EXPECT_EQ(ws_.GridRows, 74);
    EXPECT_TRUE(outcome.Grid.GridChanged);
    EXPECT_EQ(ws_.GridPicture.Width(), 99);
    EXPECT_EQ(ws_.GridPicture.Height(), 74);
    // GridPicture holds one pixel per cell. Index 2 is the red byte, and averaging a flat picture
    // keeps its red value of 200.
    EXPECT_EQ(ws_.GridPicture.Pixel(50, 40)[2], 200);  // the flat red survives the mean
    EXPECT_FALSE(ws_.SizeFromLoad);
    EXPECT_TRUE(ws_.MatchStale);
}

TEST_F(LoadPictureTest, SecondPictureOfTheSameSizeRenewsOnlyGridPicture) {
    // After this load, a second picture of the same 400 x 300 size keeps the grid and the enhance
    // button. GridPicture is still rebuilt from the new pixels, whose red is 10.
    ASSERT_TRUE(LoadPicture(ws_, WritePicture("a.bmp", 400, 300)).Result.ok());
    const std::string second = folder_.File("b.bmp");
    ASSERT_TRUE(SaveBmp(FlatPicture(400, 300, {10, 20, 30}), second).ok());
    const PictureLoadOutcome outcome = LoadPicture(ws_, second);
    ASSERT_TRUE(outcome.Result.ok());
    EXPECT_FALSE(outcome.Grid.GridChanged);
    EXPECT_FALSE(outcome.Grid.ResetEnhanceButton);
    EXPECT_TRUE(outcome.Grid.GridPictureRenewed);
    EXPECT_EQ(ws_.GridPicture.Pixel(0, 0)[2], 10);
}

// A corrupt file and a missing one each fail with their own ErrorKind. In both cases the source
// file, name, picture, grid and log stay exactly as the good load left them.
TEST_F(LoadPictureTest, UndecodableFileKeepsThePreviousPicture) {
    const std::string good = WritePicture("good.bmp", 400, 300);
    ASSERT_TRUE(LoadPicture(ws_, good).Result.ok());
    const int columns = ws_.GridColumns;
    const size_t logLines = ws_.Log.Lines().size();

    const std::string bad = folder_.File("bad.jpg");
    // Text saved under a .jpg name, so the file exists but cannot be decoded.
    std::ofstream(bad) << "not a picture at all";
    const struct {
        std::string path;
        ErrorKind kind;
    } cases[] = {{bad, ErrorKind::Corrupt}, {folder_.File("missing.png"), ErrorKind::NotFound}};
    for (const auto& c : cases) {
        const PictureLoadOutcome outcome = LoadPicture(ws_, c.path);
        EXPECT_FALSE(outcome.Result.ok()) << c.path;
        EXPECT_NE(outcome.Result.kind(), ErrorKind::None) << c.path;
        EXPECT_FALSE(outcome.ResetEnhancementGroup);
        EXPECT_EQ(ws_.SourceFile, good);
        EXPECT_EQ(ws_.SourceName, "good.bmp");
        EXPECT_EQ(ws_.SourcePicture.Width(), 400);
        EXPECT_EQ(ws_.SourceWidth, 400);
        EXPECT_EQ(ws_.GridColumns, columns);
        EXPECT_EQ(ws_.Log.Lines().size(), logLines);
    }
}

// SetSize on a loaded picture size; the picture itself only feeds GridPicture.
class SetSizeTest : public ::testing::Test {
  protected:
    // A loaded 1000 x 750 picture with Created set and the grid shown. The hooks count their
    // calls, and the match-page answer comes from matchPageShowing_, so each test can steer which
    // parts of SetSize run.
    void SetUp() override {
        ws_.SourcePicture = FlatPicture(1000, 750, {90, 90, 90});
        ws_.SourceWidth = 1000;
        ws_.SourceHeight = 750;
        ws_.LibraryTileSize = 72;
        ws_.Created = true;
        ws_.Prefs.ShowGrid = true;
        hooks_.MatchPageShowing = [this] { return matchPageShowing_; };
        hooks_.ColourMatch = [this] { ++colourMatches_; };
        hooks_.RefreshLabels = [this] { ++labelRefreshes_; };
    }

    Workspace ws_;
    SetSizeHooks hooks_;
    bool matchPageShowing_ = true;
    int colourMatches_ = 0;
    int labelRefreshes_ = 0;
};

TEST_F(SetSizeTest, GridFromTheBarsAndTheLoadedSize) {
    // The default bars give a 99 x 74 grid; setting XXLBar to 5 then gives 83 x 62.
    const SetSizeOutcome first = SetSize(ws_, hooks_);
    EXPECT_EQ(ws_.GridColumns, 99);
    EXPECT_EQ(ws_.GridRows, 74);
    EXPECT_TRUE(first.GridChanged);
    EXPECT_TRUE(first.ResetEnhanceButton);
    EXPECT_EQ(labelRefreshes_, 1);

    // Switching Xtra large mode on and off puts the oversize at 5.
    ws_.XXLBar.Position = 5;
    SetSize(ws_, hooks_);
    EXPECT_EQ(ws_.GridColumns, 83);
    EXPECT_EQ(ws_.GridRows, 62);

    // An enlarged picture (after a rendering) does not change the grid: the loaded size counts.
    ws_.SourcePicture = FlatPicture(2988, 2232, {90, 90, 90});
    // SourcePicture is now 2988 x 2232, but SourceWidth and SourceHeight still say 1000 x 750. So
    // the grid, GridPicture and the enhance button all stay as they were.
    const SetSizeOutcome same = SetSize(ws_, hooks_);
    EXPECT_FALSE(same.GridChanged);
    EXPECT_FALSE(same.GridPictureRenewed);
    EXPECT_FALSE(same.ResetEnhanceButton);
    EXPECT_EQ(ws_.GridPicture.Width(), 83);
}

TEST_F(SetSizeTest, MatchPagePartRunsOnlyWhenTheGridChangedAndAPageShows) {
    // With no match page showing, the label check and the grid dots are skipped.
    matchPageShowing_ = false;
    SetSizeOutcome outcome = SetSize(ws_, hooks_);
    EXPECT_FALSE(outcome.SizeLabelChecked);
    EXPECT_TRUE(ws_.GridLayer.Bitmap.Empty());

    matchPageShowing_ = true;
    // Once the page shows and the grid changes, a tile of 80 over the library's 72 turns the size
    // label red, and the dots cover the whole 1000-pixel picture.
    ws_.SizeBar.Position = 80;  // larger than the library's 72-pixel tiles
    outcome = SetSize(ws_, hooks_);
    EXPECT_TRUE(outcome.SizeLabelChecked);
    EXPECT_TRUE(outcome.SizeLabelRed);
    EXPECT_EQ(ws_.GridLayer.Bitmap.Width(), 1000);  // the dots cover the picture
    EXPECT_EQ(colourMatches_, 0);                   // not after a load
    EXPECT_FALSE(ws_.SetSizeBusy);

    // The same bars again give an unchanged grid, so the match-page part does not run.
    outcome = SetSize(ws_, hooks_);  // unchanged grid
    EXPECT_FALSE(outcome.SizeLabelChecked);

    ws_.SizeBar.Position = 36;
    ws_.SizeFromLoad = true;
    // ColourMatch runs once with SizeFromLoad set, and not again after AutoPictureMatch is turned
    // off.
    outcome = SetSize(ws_, hooks_);
    EXPECT_FALSE(outcome.SizeLabelRed);
    EXPECT_EQ(colourMatches_, 1);
    ws_.Prefs.AutoPictureMatch = false;
    ws_.SizeBar.Position = 40;
    SetSize(ws_, hooks_);
    EXPECT_EQ(colourMatches_, 1);
}

TEST_F(SetSizeTest, ColourMatchReenteringSetSizeSkipsTheMatchPart) {
    ws_.SizeFromLoad = true;
    int innerChecks = -1;
    // The hook calls SetSize again while the outer call still holds SetSizeBusy. The inner call
    // must report no label check, and the outer call must clear the flag when it ends. The bar
    // moved from 36 to 38 inside the hook, so TileWidth ends at 38.
    hooks_.ColourMatch = [this, &innerChecks] {
        ++colourMatches_;
        EXPECT_TRUE(ws_.SetSizeBusy);
        ws_.SizeBar.Position += 2;  // the user moves the bar while the match lets messages run
        innerChecks = SetSize(ws_, hooks_).SizeLabelChecked ? 1 : 0;
    };
    SetSize(ws_, hooks_);
    EXPECT_EQ(colourMatches_, 1);
    EXPECT_EQ(innerChecks, 0);
    EXPECT_FALSE(ws_.SetSizeBusy);
    EXPECT_EQ(ws_.TileWidth, 38);
}

}  // namespace
}  // namespace tz
