#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <new>
#include <set>
#include <span>

#include "base/Random.h"
#include "engine/CurrentMosaic.h"
#include "engine/DrawTiles.h"
#include "engine/LoadPicture.h"
#include "engine/RenderSummary.h"
#include "engine/SetSize.h"
#include "engine/StartProcess.h"
#include "engine/TileAnalysis.h"
#include "engine_fixtures.h"
#include "imageio/ImageIO.h"
#include "lang/NoticeText.h"
#include "render_support.h"
#include "resample/Resample.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::EnglishTexts;
using testing::FlatPicture;
using testing::PaintRect;
using testing::Rgb;
using testing::ScriptedFrontEnd;
using testing::SheetSideFor;
using testing::TempFolder;

const char kAnalyzingColours[] = "Analyzing colors";

// A picture whose colour changes across and down, so that cells differ.
Picture GradientPicture(int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<uint8_t>(255 * y / height);
            p[1] = static_cast<uint8_t>((x + y) % 256);
            p[2] = static_cast<uint8_t>(255 * x / width);
        }
    }
    return picture;
}

// Tile k: a colour of its own with a dark mark in its top-left quarter, so that a tile drawn
// turned, shifted or at another tile's place shows.
void PaintMarkedTile(Picture& sheet, int left, int top, int side, int k) {
    const Rgb colour{static_cast<uint8_t>(k * 53 % 256), static_cast<uint8_t>(k * 97 % 256),
                     static_cast<uint8_t>(k * 29 % 256)};
    PaintRect(sheet, left, top, side, side, colour);
    PaintRect(sheet, left + 2, top + 3, side / 3, side / 5, {10, 10, 10});
}

// Tiles of one-pixel checks of black and white.
void PaintCheckedTile(Picture& sheet, int left, int top, int side, int /*k*/) {
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const uint8_t v = (x + y) % 2 == 0 ? 0 : 255;
            uint8_t* p = sheet.Pixel(left + x, top + y);
            p[0] = p[1] = p[2] = v;
        }
    }
}

// The mosaic drawn the plain way: every cell in visiting order gets its tile cut from the
// TileSheet and scaled on its own.
Picture ReferenceMosaic(const Workspace& ws, int tileSize, GridSize grid, ResampleFilter filter) {
    Picture mosaic(grid.Columns * tileSize, grid.Rows * tileSize);
    const int sheetSide = SheetSideFor(ws.LibraryCount);
    const int s = ws.LibraryTileSize;
    for (int i = 1; i <= grid.Columns * grid.Rows; ++i) {
        const int tile = ws.Engine.CellList[i].Tile;
        EXPECT_EQ(ws.Engine.CellList[i].Cell, i);
        Picture cut(s, s);
        const int sheetColumn = (tile - 1) / sheetSide, sheetRow = (tile - 1) % sheetSide;
        for (int y = 0; y < s; ++y)
            std::memcpy(cut.Row(y), ws.TileSheet.Pixel(sheetColumn * s, sheetRow * s + y), s * 3);
        Picture scaled;
        ResampleInto(cut, scaled, tileSize, tileSize, filter);
        const int column = (i - 1) / grid.Rows, row = (i - 1) % grid.Rows;
        for (int y = 0; y < tileSize; ++y) {
            std::memcpy(mosaic.Pixel(column * tileSize, row * tileSize + y), scaled.Row(y),
                        tileSize * 3);
        }
    }
    return mosaic;
}

bool SamePixels(const Picture& a, const Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Format() != b.Format())
        return false;
    return std::memcmp(a.Data(), b.Data(), a.ByteSize()) == 0;
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ws_.Rng.Seed(7);
        hooks_.ShowRunning = [this](bool running) { running_.push_back(running); };
        hooks_.TileScaled = [this](int32_t tile) { ++scaled_[tile]; };
        hooks_.Clock.Milliseconds = [this] {
            if (clock_.empty()) return int64_t{0};
            const int64_t now = clock_.front();
            if (clock_.size() > 1) clock_.pop_front();
            return now;
        };
        hooks_.Clock.TimeOfDay = [] {
            std::tm time{};
            time.tm_hour = 14;
            time.tm_min = 3;
            time.tm_sec = 22;
            return time;
        };
    }

    // A source of the loaded size and the grid of the bars.
    void Prepare(int width, int height, int tile, int amount, int oversize) {
        ws_.SourcePicture = GradientPicture(width, height);
        ws_.SourceWidth = width;
        ws_.SourceHeight = height;
        ws_.SizeBar.Position = tile;
        ws_.AmountBar.Position = amount;
        ws_.XXLBar.Position = oversize;
        SetSize(ws_);
    }

    void Library(int side, int count, const testing::TilePainter& paint = PaintMarkedTile) {
        testing::InstallLibrary(ws_, side, count, paint);
        ASSERT_TRUE(AnalyzeLib(ws_).ok());
    }

    StartOutcome Start() {
        firstNewLine_ = ws_.Log.Lines().size();
        StartOutcome outcome = StartProcess(ws_, hooks_);
        ShowNotices(frontEnd_, outcome.Refusal);  // as the window shows them
        ShowNotices(frontEnd_, outcome.Render.Result);
        return outcome;
    }

    std::vector<std::string> NewLines() const {
        return {ws_.Log.Lines().begin() + firstNewLine_, ws_.Log.Lines().end()};
    }

    bool Logged(const std::string& prefix) const {
        const auto lines = NewLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    EnglishTexts texts_;
    Workspace ws_;
    ScriptedFrontEnd frontEnd_{ws_};
    RenderHooks hooks_;
    std::deque<int64_t> clock_;
    std::vector<bool> running_;
    std::map<int32_t, int> scaled_;
    size_t firstNewLine_ = 0;
};

TEST_F(RenderTest, SummaryLinesHaveTheirExactShapes) {
    Prepare(200, 150, 24, 10, 5);  // 8 x 6 tiles of 24 pixels
    Library(30, 6);
    clock_ = {1000, 4500, 16800, 16800};  // T0, T1, end of drawing, end of run
    const StartOutcome outcome = Start();
    ASSERT_EQ(outcome.Verdict, StartVerdict::Started);
    ASSERT_TRUE(outcome.Render.Result.ok()) << outcome.Render.Result.message();
    EXPECT_EQ(NewLines(), (std::vector<std::string>{
                              "------- Rendering summary -----------------",
                              "Tile size: 24 x 24",
                              "Tiles: 8H x 6V",
                              "Bitmap size: 192H x 144V",
                              "Start rendering process: 14:03:22",
                              "Picture analyzing time:  3.5 s",
                              "Picture creation time: 12.3 s",
                              "Bitmap size: 0 MB",
                              "Total creation time: 15.8 s",
                          }));
    EXPECT_TRUE(outcome.Render.MosaicDrawn);
    EXPECT_TRUE(outcome.Render.Finished);
    EXPECT_TRUE(outcome.EnhanceButtonReady);
    EXPECT_EQ(running_, (std::vector<bool>{true, false}));
    EXPECT_EQ(frontEnd_.Statuses.back(), "Ready");
}

TEST(RenderSummary, FormatsOfFiguresAndTimes) {
    EnglishTexts texts;
    EXPECT_EQ(BitmapMegabytesLine({99, 74}, 36, 36), "Bitmap size: 31 MB");
    EXPECT_EQ(SummaryHead({99, 74}, 36, 36)[2], "Tiles: 99H x 74V");
    EXPECT_EQ(SummaryHead({99, 74}, 36, 36)[3], "Bitmap size: 3564H x 2664V");
    EXPECT_EQ(AnalyzingTimeLine(0), "Picture analyzing time:  0.0 s");
    EXPECT_EQ(CreationTimeLine(123456), "Picture creation time: 123.5 s");
    EXPECT_EQ(TotalTimeLine(999), "Total creation time:  1.0 s");
    std::tm midnight{};
    midnight.tm_min = 5;
    EXPECT_EQ(StartTimeLine(midnight), "Start rendering process: 00:05:00");
}

TEST_F(RenderTest, MosaicEqualsAPlainDrawingOfThePlacement) {
    for (const bool highQuality : {false, true}) {
        Prepare(260, 170, 24, 10, 5);  // 10 x 7 tiles
        ws_.Prefs.QualityResize = highQuality;
        Library(30, 12);
        scaled_.clear();
        const StartOutcome outcome = Start();
        ASSERT_TRUE(outcome.Render.MosaicDrawn) << outcome.Render.Result.message();
        const GridSize grid{ws_.GridColumns, ws_.GridRows};
        ASSERT_EQ(grid.Columns, 10);
        ASSERT_EQ(grid.Rows, 7);
        const Picture reference = ReferenceMosaic(
            ws_, 24, grid, highQuality ? ResampleFilter::FastLinear : ResampleFilter::None);
        EXPECT_TRUE(SamePixels(ws_.MosaicPicture, reference)) << "high quality " << highQuality;
        EXPECT_TRUE(SamePixels(ws_.OutputPicture, ws_.MosaicPicture));
        EXPECT_TRUE(SamePixels(ws_.MosaicLayer.Bitmap, ws_.MosaicPicture));
        // The source stays enlarged to the mosaic's size; the loaded size is kept.
        EXPECT_EQ(ws_.SourcePicture.Width(), 240);
        EXPECT_EQ(ws_.SourcePicture.Height(), 168);
        EXPECT_TRUE(SamePixels(ws_.SourceOverlay, ws_.SourcePicture));
        EXPECT_EQ(ws_.SourceWidth, 260);
        EXPECT_EQ(ws_.Mosaic.Kind, MosaicKind::Normal);
        EXPECT_FALSE(ws_.Rendering);
        EXPECT_FALSE(ws_.AbortRequested);

        // Every tile in use was cut and scaled exactly once.
        std::set<int32_t> used;
        for (size_t i = 1; i < ws_.Engine.CellList.size(); ++i)
            used.insert(ws_.Engine.CellList[i].Tile);
        EXPECT_EQ(scaled_.size(), used.size());
        for (const auto& [tile, times] : scaled_) {
            EXPECT_TRUE(used.contains(tile)) << tile;
            EXPECT_EQ(times, 1) << "tile " << tile;
        }
    }
}

TEST_F(RenderTest, OneByOneGridDrawsOneScaledTile) {
    Prepare(100, 100, 96, 10, 5);
    Library(72, 3);
    const StartOutcome outcome = Start();
    ASSERT_TRUE(outcome.Render.MosaicDrawn) << outcome.Render.Result.message();
    EXPECT_TRUE(Logged("Tiles: 1H x 1V"));
    EXPECT_EQ(ws_.MosaicPicture.Width(), 96);
    EXPECT_EQ(ws_.MosaicPicture.Height(), 96);
    EXPECT_EQ(scaled_.size(), 1u);
    EXPECT_TRUE(
        SamePixels(ws_.MosaicPicture, ReferenceMosaic(ws_, 96, {1, 1}, ResampleFilter::None)));
}

TEST_F(RenderTest, OneTileInManyCellsIsScaledOnce) {
    Prepare(612, 516, 24, 10, 5);  // 25 x 21 = 525 cells
    Library(72, 1);
    ASSERT_EQ(ws_.GridColumns * ws_.GridRows, 525);
    const StartOutcome outcome = Start();
    ASSERT_TRUE(outcome.Render.MosaicDrawn);
    EXPECT_EQ(scaled_, (std::map<int32_t, int>{{1, 1}}));
    EXPECT_TRUE(
        SamePixels(ws_.MosaicPicture, ReferenceMosaic(ws_, 24, {25, 21}, ResampleFilter::None)));
}

TEST_F(RenderTest, HalvedTilesAreStretchedOrFilteredByPreference) {
    for (const bool highQuality : {false, true}) {
        Prepare(100, 100, 36, 10, 5);  // 2 x 2 cells of 36 pixels from 72-pixel tiles
        ws_.Prefs.QualityResize = highQuality;
        Library(72, 2, PaintCheckedTile);
        ASSERT_TRUE(Start().Render.MosaicDrawn);
        // A plain stretch keeps every other check, so a cell is one flat colour; the fast linear
        // filter takes the mean of two black and two white pixels.
        std::set<int> values;
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 72; ++x)
                values.insert(ws_.MosaicPicture.Pixel(x, y)[1]);
        if (highQuality) {
            for (const int v : values)
                EXPECT_TRUE(v == 127 || v == 128) << v;
        } else {
            for (const int v : values)
                EXPECT_TRUE(v == 0 || v == 255) << v;
            for (int cell = 0; cell < 4; ++cell) {
                const int left = cell / 2 * 36, top = cell % 2 * 36;
                const uint8_t first = ws_.MosaicPicture.Pixel(left, top)[0];
                for (int y = 0; y < 36; ++y)
                    for (int x = 0; x < 36; ++x)
                        ASSERT_EQ(ws_.MosaicPicture.Pixel(left + x, top + y)[0], first);
            }
        }
    }
}

TEST_F(RenderTest, StopPressEndsTheRunAfterTheAnalysingTime) {
    Prepare(260, 170, 24, 10, 5);
    Library(30, 12);
    ws_.OutputPicture = FlatPicture(4, 4, {1, 2, 3});  // an earlier result
    int pumpsInPlacement = 0;
    std::optional<StartOutcome> stop;
    frontEnd_.OnPump = [&] {
        if (frontEnd_.Statuses.empty() || frontEnd_.Statuses.back() != kAnalyzingColours) return;
        if (++pumpsInPlacement != 5) return;
        stop = StartProcess(ws_, hooks_);  // the create button pressed again
        EXPECT_TRUE(ws_.AbortRequested);
        EXPECT_EQ(running_.back(), false);  // "Create mosaic" is back at once
    };
    const StartOutcome outcome = Start();
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->Verdict, StartVerdict::StopRequest);
    EXPECT_EQ(outcome.Verdict, StartVerdict::Started);
    EXPECT_TRUE(outcome.Render.Stopped);
    EXPECT_FALSE(outcome.Render.MosaicDrawn);
    EXPECT_FALSE(outcome.Render.Finished);
    EXPECT_EQ(running_, (std::vector<bool>{true, true, false, false}));

    const std::vector<std::string> lines = NewLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "------- Rendering summary -----------------");
    EXPECT_EQ(lines[4], "Start rendering process: 14:03:22");
    EXPECT_EQ(lines[5].rfind("Picture analyzing time: ", 0), 0u);
    EXPECT_FALSE(Logged("Picture creation time"));
    EXPECT_FALSE(Logged("Total creation time"));

    EXPECT_EQ(ws_.OutputPicture.Width(), 4);       // the previous result stays
    EXPECT_EQ(ws_.Mosaic.Kind, MosaicKind::None);  // nothing half drawn passes for a mosaic
    EXPECT_FALSE(ws_.Rendering);
    EXPECT_FALSE(ws_.AbortRequested);
}

// A run that is stopped, at whatever stage, keeps the mosaic made before: its pictures, the
// source it was made of, the layers that show it and its record, so that Save, Print and Auto
// enhance still act on a whole mosaic and never on the enlarged source or a half-drawn picture.
TEST_F(RenderTest, AStoppedRunKeepsThePreviousMosaic) {
    const char* const stages[] = {"Enlarging picture", kAnalyzingColours, "Rendering mosaic",
                                  "Loading into viewer"};
    for (const char* stage : stages) {
        Prepare(260, 170, 24, 10, 5);
        Library(30, 12);
        ASSERT_TRUE(Start().Render.MosaicDrawn);
        const Picture mosaic = ws_.MosaicPicture.Clone();
        const Picture source = ws_.SourceOverlay.Clone();
        const MosaicState record = ws_.Mosaic;
        ws_.SizeBar.Position = 36;  // the next run makes another grid
        SetSize(ws_);

        bool stopped = false;
        frontEnd_.OnPump = [&] {
            if (stopped || frontEnd_.Statuses.empty() || frontEnd_.Statuses.back() != stage) return;
            stopped = true;
            StartProcess(ws_, hooks_);
        };
        const StartOutcome outcome = Start();
        frontEnd_.OnPump = nullptr;
        ASSERT_TRUE(stopped) << stage;
        EXPECT_TRUE(outcome.Render.Stopped) << stage;
        EXPECT_FALSE(outcome.Render.MosaicDrawn) << stage;
        EXPECT_TRUE(SamePixels(ws_.MosaicPicture, mosaic)) << stage;
        EXPECT_TRUE(SamePixels(ws_.SourceOverlay, source)) << stage;
        EXPECT_TRUE(SamePixels(ws_.MosaicLayer.Bitmap, mosaic)) << stage;
        EXPECT_TRUE(SamePixels(ws_.OverlayLayer.Bitmap, source)) << stage;
        EXPECT_EQ(ws_.Mosaic.Kind, MosaicKind::Normal) << stage;
        EXPECT_EQ(ws_.Mosaic.Columns, record.Columns) << stage;
        EXPECT_EQ(ws_.Mosaic.TileSize, 24) << stage;
        EXPECT_FALSE(AvailableMosaicActions(ws_).Enhance) << stage << ": made on another grid";
        EXPECT_TRUE(AvailableMosaicActions(ws_).Print) << stage;
    }
}

// Within tile usage limits the tiles are chosen by work that runs aside while messages run (the
// candidates ranked, the assignment solved): a stop pressed meanwhile ends the run at once,
// keeps the mosaic made before and leaves no cell of the new placement.
TEST_F(RenderTest, AStopDuringTheLimitedPlacementKeepsThePreviousMosaic) {
    Prepare(260, 170, 24, 10, 5);
    Library(30, 12);
    ws_.Prefs.Limits = {0, true};
    ASSERT_TRUE(Start().Render.MosaicDrawn);
    const Picture mosaic = ws_.MosaicPicture.Clone();
    const Picture source = ws_.SourceOverlay.Clone();

    // The pumps while colours are analysed: before the placement, then while the candidates are
    // ranked and the assignment solved aside.
    int pumps = 0;
    bool stopped = false;
    frontEnd_.OnPump = [&] {
        if (stopped || frontEnd_.Statuses.empty() || frontEnd_.Statuses.back() != kAnalyzingColours)
            return;
        if (++pumps < 2) return;
        stopped = true;
        StartProcess(ws_, hooks_);
    };
    const StartOutcome outcome = Start();
    frontEnd_.OnPump = nullptr;
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(outcome.Render.Stopped);
    EXPECT_FALSE(outcome.Render.MosaicDrawn);
    EXPECT_TRUE(SamePixels(ws_.MosaicPicture, mosaic));
    EXPECT_TRUE(SamePixels(ws_.SourceOverlay, source));
    EXPECT_TRUE(SamePixels(ws_.MosaicLayer.Bitmap, mosaic));
    EXPECT_EQ(std::count(ws_.Engine.PlacementGrid.begin(), ws_.Engine.PlacementGrid.end(), 0),
              static_cast<long>(ws_.Engine.PlacementGrid.size()));
    EXPECT_FALSE(ws_.AbortRequested);
}

TEST_F(RenderTest, RefusalsChangeNothing) {
    // No library.
    Prepare(200, 150, 24, 10, 5);
    StartOutcome outcome = Start();
    EXPECT_EQ(outcome.Verdict, StartVerdict::NoLibrary);
    EXPECT_EQ(frontEnd_.Warnings, std::vector<std::string>{"Please load a valid library first."});
    EXPECT_TRUE(NewLines().empty());
    EXPECT_TRUE(running_.empty());
    EXPECT_FALSE(outcome.EnhanceButtonReady);
    EXPECT_EQ(ws_.SourcePicture.Width(), 200);

    // Above the limit: refused even as a stop press.
    Library(30, 4);
    frontEnd_.Warnings.clear();
    ws_.GridColumns = 250;
    ws_.GridRows = 251;
    ws_.TileWidth = ws_.TileHeight = 40;
    ws_.Rendering = true;
    outcome = Start();
    EXPECT_EQ(outcome.Verdict, StartVerdict::TooLarge);
    EXPECT_EQ(NewLines(), std::vector<std::string>{"Warning: too large mosaic selected."});
    EXPECT_EQ(frontEnd_.Warnings, std::vector<std::string>{NoticeText(TooLargeNotice(100))});
    EXPECT_FALSE(ws_.AbortRequested);
    EXPECT_TRUE(ws_.Rendering);

    // No rows: the user is told why nothing happens.
    ws_.Rendering = false;
    ws_.GridRows = 0;
    frontEnd_.Warnings.clear();
    EXPECT_EQ(Start().Verdict, StartVerdict::NoCells);
    EXPECT_EQ(frontEnd_.Warnings, std::vector<std::string>{MessageText(Message::GridHasNoCells)});
    EXPECT_TRUE(running_.empty());
    EXPECT_EQ(ws_.SourcePicture.Width(), 200);
}

TEST_F(RenderTest, MemoryFailureIsReportedAndTheSourceReloaded) {
    TempFolder folder;
    const std::string file = folder.File("source.bmp");
    ASSERT_TRUE(SaveBmp(GradientPicture(260, 170), file).ok());
    ASSERT_TRUE(LoadPicture(ws_, file).Result.ok());
    ws_.SizeBar.Position = 24;
    ws_.AmountBar.Position = 10;
    ws_.XXLBar.Position = 5;
    SetSize(ws_);
    Library(30, 12);
    hooks_.TileScaled = [](int32_t) { throw std::bad_alloc(); };

    const StartOutcome outcome = Start();
    EXPECT_EQ(outcome.Render.Result.kind(), ErrorKind::OutOfMemory);
    EXPECT_EQ(frontEnd_.Warnings,
              std::vector<std::string>{"Error: the mosaic you are trying to make is too large.\n"
                                       "Please reduce the size (amount or tile size) and try "
                                       "again."});
    const std::vector<std::string> lines = NewLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Error: too large mosaic selected");
    EXPECT_FALSE(Logged("Total creation time"));
    EXPECT_TRUE(outcome.Render.SourceReloaded);
    EXPECT_EQ(ws_.SourcePicture.Width(), 260);  // the loaded size again
    EXPECT_TRUE(SamePixels(ws_.MosaicLayer.Bitmap, ws_.SourcePicture));
    EXPECT_EQ(ws_.Mosaic.Kind, MosaicKind::None);  // the reloaded picture has none yet
    EXPECT_FALSE(ws_.Rendering);
    EXPECT_FALSE(ws_.AbortRequested);
    EXPECT_TRUE(ws_.OutputPicture.Empty());
}

TEST_F(RenderTest, GridOfTheRunIsKeptWhenTheBarsMove) {
    Prepare(260, 170, 24, 10, 5);  // 10 x 7 tiles
    Library(30, 12);
    bool moved = false;
    frontEnd_.OnPump = [&] {
        if (moved || frontEnd_.Statuses.empty() || frontEnd_.Statuses.back() != kAnalyzingColours)
            return;
        moved = true;
        ws_.SizeBar.Position = 30;
        SetSize(ws_);
    };
    ASSERT_TRUE(Start().Render.MosaicDrawn);
    EXPECT_TRUE(moved);
    EXPECT_EQ(ws_.MosaicPicture.Width(), 240);
    EXPECT_EQ(ws_.MosaicPicture.Height(), 168);
    EXPECT_EQ(ws_.Engine.CellList.size(), 71u);
    // The Workspace has the grid of the bars as they are now.
    EXPECT_EQ(ws_.TileWidth, 30);
    EXPECT_EQ(ws_.GridColumns, 8);
    EXPECT_EQ(ws_.GridRows, 5);
}

TEST_F(RenderTest, NextRunEnlargesTheSourceToTheNewGrid) {
    Prepare(260, 170, 24, 10, 5);
    Library(30, 12);
    ASSERT_TRUE(Start().Render.MosaicDrawn);
    const Picture first = ws_.MosaicPicture.Clone();

    ws_.SizeBar.Position = 30;
    const SetSizeOutcome moved = SetSize(ws_);
    EXPECT_TRUE(moved.GridChanged);
    EXPECT_EQ(ws_.GridPicture.Width(), 8);
    EXPECT_EQ(ws_.GridPicture.Height(), 5);
    EXPECT_TRUE(SamePixels(ws_.MosaicPicture, first));

    ASSERT_TRUE(Start().Render.MosaicDrawn);
    EXPECT_EQ(ws_.SourcePicture.Width(), 240);
    EXPECT_EQ(ws_.SourcePicture.Height(), 150);
    EXPECT_EQ(ws_.MosaicPicture.Width(), 240);
}

TEST_F(RenderTest, HooksAroundTheRun) {
    Prepare(200, 150, 24, 10, 5);
    testing::InstallLibrary(ws_, 30, 6, PaintMarkedTile);  // not analysed yet
    ws_.AnalysisPending = true;
    int undos = 0;
    std::vector<std::string> linesAtSave;
    hooks_.BlendBarHidden = [] { return true; };
    hooks_.UndoEnhancement = [&] { ++undos; };
    hooks_.AutoSave = [&] { linesAtSave = NewLines(); };
    ws_.Prefs.Autosave = true;
    ws_.Enhanced = true;

    const StartOutcome outcome = Start();
    ASSERT_TRUE(outcome.Render.Finished);
    EXPECT_FALSE(ws_.AnalysisPending);
    EXPECT_EQ(ws_.Engine.AnalysedCount, 6);
    EXPECT_EQ(undos, 1);
    EXPECT_FALSE(ws_.Enhanced);
    // The save comes before the bitmap size and the total time.
    ASSERT_FALSE(linesAtSave.empty());
    EXPECT_EQ(linesAtSave.back().rfind("Picture creation time", 0), 0u);
    EXPECT_EQ(NewLines().size(), linesAtSave.size() + 2);

    hooks_.BlendBarHidden = [] { return false; };
    ws_.Prefs.Autosave = false;
    linesAtSave.clear();
    ASSERT_TRUE(Start().Render.Finished);
    EXPECT_EQ(undos, 1);
    EXPECT_TRUE(linesAtSave.empty());
}

TEST_F(RenderTest, XtraLargeModeRunsItsOwnRenderer) {
    Prepare(200, 150, 24, 10, 5);
    Library(30, 6);
    ws_.XtraLargeOn = true;
    StartOutcome outcome = Start();
    EXPECT_EQ(outcome.Render.Result.kind(), ErrorKind::Unsupported);
    int xtraRuns = 0;
    hooks_.XtraLargeRenderer = [&] {
        ++xtraRuns;
        return RenderOutcome{};
    };
    outcome = Start();
    EXPECT_TRUE(outcome.Render.Result.ok());
    EXPECT_EQ(xtraRuns, 1);
    EXPECT_TRUE(ws_.MosaicPicture.Empty());  // the normal renderer did not run
}

TEST(DrawTiles, TilesOutsideTheSheetReadBlack) {
    Picture sheet = FlatPicture(10, 10, {200, 200, 200});  // room for one 10-pixel tile only
    Picture tile;
    CutTile(sheet, 3, 10, 3, tile);  // sheet side 2: tile 3 at column 1
    ASSERT_EQ(tile.Width(), 10);
    EXPECT_EQ(tile.Pixel(5, 5)[0], 0);
    CutTile(sheet, 3, 10, 1, tile);
    EXPECT_EQ(tile.Pixel(9, 9)[0], 200);
    // A tile half on the sheet, cut into the same picture: the other half is black again.
    const Picture wider = FlatPicture(15, 10, {200, 200, 200});
    CutTile(wider, 3, 10, 3, tile);
    EXPECT_EQ(tile.Pixel(4, 9)[0], 200);
    EXPECT_EQ(tile.Pixel(5, 0)[0], 0);
}

// Each distinct tile is scaled once and reported in the list's order, every cell gets its tile
// as cutting and scaling it alone gives, cells without a tile stay as they were, drawing in
// groups of tiles (a small room for scaled tiles) changes nothing, and a mosaic sharing its
// pixels with another picture is drawn without touching that picture.
TEST(DrawTiles, CellsGetTheirScaledTilesWhateverTheGroups) {
    Workspace ws;
    testing::InstallLibrary(ws, 30, 12, [](Picture& sheet, int left, int top, int side, int k) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                std::memset(sheet.Pixel(left + x, top + y), (x * 7 + y * 3 + k * 19) % 256, 3);
    });
    constexpr int kColumns = 5, kRows = 4, kSide = 13;
    std::vector<PlacedCell> list{{}};
    Random random(5);
    for (int cell = 1; cell <= kColumns * kRows; ++cell)
        list.push_back({cell % 7 == 0 ? 0 : static_cast<int32_t>(1 + random.Below(12)), cell});
    const std::vector<PlacedCell> sorted = SortCellsByTile(list);

    Picture expected = FlatPicture(kColumns * kSide, kRows * kSide, {1, 2, 3});
    for (const PlacedCell& placed : std::span(list).subspan(1)) {
        if (placed.Tile == 0) continue;
        Picture cut, scaled;
        CutTile(ws.TileSheet, 12, 30, placed.Tile, cut);
        ResampleInto(cut, scaled, kSide, kSide, ResampleFilter::FastLinear);
        const int column = (placed.Cell - 1) / kRows, row = (placed.Cell - 1) % kRows;
        for (int y = 0; y < kSide; ++y)
            std::memcpy(expected.Pixel(column * kSide, row * kSide + y), scaled.Row(y), kSide * 3);
    }
    for (const int64_t room : {int64_t{64} << 20, int64_t{1}, int64_t{3 * kSide * kSide * 5}}) {
        std::vector<int32_t> reported;
        TileDrawing drawing{kSide, kSide, kRows, false,
                            [&](int32_t tile) { reported.push_back(tile); }};
        drawing.ScaledTileBytes = room;
        const Picture background = FlatPicture(kColumns * kSide, kRows * kSide, {1, 2, 3});
        Picture mosaic;
        mosaic.Assign(background);  // drawn into its own copy, the background left as it is
        DrawPlacedTiles(ws, sorted, drawing, mosaic);
        EXPECT_TRUE(SamePixels(mosaic, expected)) << "room " << room;
        EXPECT_TRUE(
            SamePixels(background, FlatPicture(kColumns * kSide, kRows * kSide, {1, 2, 3})));
        std::vector<int32_t> distinct;
        for (const PlacedCell& placed : std::span(sorted).subspan(1))
            if (placed.Tile > 0 && (distinct.empty() || distinct.back() != placed.Tile))
                distinct.push_back(placed.Tile);
        EXPECT_EQ(reported, distinct) << "room " << room;
    }
}

TEST(DrawTiles, SortByTileKeepsCellsWithTheirTiles) {
    const std::vector<PlacedCell> list{{0, 0}, {3, 1}, {1, 2}, {3, 3}, {2, 4}, {1, 5}};
    const std::vector<PlacedCell> sorted = SortCellsByTile(list);
    ASSERT_EQ(sorted.size(), list.size());
    std::vector<int32_t> tiles;
    for (size_t q = 1; q < sorted.size(); ++q) {
        tiles.push_back(sorted[q].Tile);
        EXPECT_EQ(list[sorted[q].Cell].Tile, sorted[q].Tile);
    }
    EXPECT_EQ(tiles, (std::vector<int32_t>{1, 1, 2, 3, 3}));
}

}  // namespace
}  // namespace tz
