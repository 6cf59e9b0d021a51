/*
 * Checks the block measurement of a picture region, the keys and averages derived from it, and the
 * whole library analysis that builds on it. Measure and MeasureBlocks split a region into a 3 by 3
 * grid of blocks, sample each block on a fixed step, and sum the means in single precision. The
 * side-by-side variants must reproduce those results bit for bit. The two Shell sorts are checked
 * against the step-by-step reference versions, tie order included. AnalyzeLib is then run over
 * flat libraries in a Workspace, with RecordingFrontEnd and the Analysis fixture standing in for
 * the window's progress and status.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "base/FrontEnd.h"
#include "engine/MeasureBlocks.h"
#include "engine/ShellSort.h"
#include "engine/TileAnalysis.h"
#include "engine_fixtures.h"
#include "lang/Texts.h"
#include "placement_reference.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::FlatPicture;
using testing::InstallFlatLibrary;
using testing::PaintRect;
using testing::Rgb;

// A region is picture, left, top, width and height, so this measures the whole picture as one
// region.
BlockMeasure Measure(const Picture& picture) {
    return MeasureBlocks({&picture, 0, 0, picture.Width(), picture.Height()});
}

// Block coordinates run 1..3 in each direction, so this visits all nine blocks; the stream output
// names the failing block.
void ExpectAllBlocks(const BlockMeasure& m, Rgb colour) {
    for (int bx = 1; bx <= 3; ++bx) {
        for (int by = 1; by <= 3; ++by) {
            EXPECT_EQ(m.Features.R(bx, by), colour.R) << bx << "," << by;
            EXPECT_EQ(m.Features.G(bx, by), colour.G) << bx << "," << by;
            EXPECT_EQ(m.Features.B(bx, by), colour.B) << bx << "," << by;
        }
    }
}

// On a flat picture every block mean is the colour itself, so TileKey is red times 100 and CellKey
// is red, with green and blue left out: for example, 128 gives 12800 and 128, and pure blue gives
// 0 for both.
TEST(MeasureBlocks, FlatTilesAndTheirKeys) {
    const struct {
        Rgb colour;
        int32_t tileKey, cellKey;
    } cases[] = {
        {{255, 0, 0}, 25500, 255},
        {{0, 0, 255}, 0, 0},
        {{10, 20, 30}, 1000, 10},
        {{128, 64, 200}, 12800, 128},
    };
    // The three sides give blocks of 11, 19 and 23 pixels, as the next test spells out.
    for (const int side : {36, 60, 72}) {
        for (const auto& c : cases) {
            const BlockMeasure m = Measure(FlatPicture(side, side, c.colour));
            ExpectAllBlocks(m, c.colour);
            EXPECT_EQ(m.TileKey, c.tileKey) << side;
            EXPECT_EQ(m.CellKey, c.cellKey) << side;
            EXPECT_EQ(m.AverageRed, c.colour.R);
            EXPECT_EQ(m.AverageGreen, c.colour.G);
            EXPECT_EQ(m.AverageBlue, c.colour.B);
            EXPECT_EQ(m.Features.Values[27] | m.Features.Values[31], 0);  // padding stays 0
        }
    }
}

// Which pixels are sampled: a single white pixel on black either shows in one block's red mean
// (255 / samples, rounded) or not at all. Block sides: 36 -> 11 (step 2, 36 samples),
// 60 -> 19 (step 3, 49 samples), 72 -> 23 (step 3, 64 samples).
TEST(MeasureBlocks, BlockSizesAndSamplingSteps) {
    // Worked cases: at side 60, pixel 19,3 lies in column block 2 (pixels 19..37) on a sampled
    // row, giving round(255 / 49) = 5; pixel 38,57 lies past 3 * 19 = 57 rows and counts nowhere;
    // at side 72, pixel 22,0 is offset 22 in block 1, not a multiple of 3, so it is skipped.
    const struct {
        int side, x, y;
        int bx, by;  // 0: not sampled
        int red;
    } cases[] = {
        {36, 0, 0, 1, 1, 7},   {36, 1, 0, 0, 0, 0},   {36, 10, 10, 1, 1, 7}, {36, 11, 0, 2, 1, 7},
        {36, 12, 0, 0, 0, 0},  {36, 22, 22, 3, 3, 7}, {36, 32, 32, 3, 3, 7}, {36, 33, 0, 0, 0, 0},
        {36, 35, 35, 0, 0, 0}, {60, 18, 0, 1, 1, 5},  {60, 19, 3, 2, 1, 5},  {60, 20, 0, 0, 0, 0},
        {60, 38, 57, 0, 0, 0}, {60, 38, 56, 3, 3, 5}, {72, 21, 21, 1, 1, 4}, {72, 22, 0, 0, 0, 0},
        {72, 23, 46, 2, 3, 4}, {72, 68, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Picture picture = FlatPicture(c.side, c.side, {0, 0, 0});
        PaintRect(picture, c.x, c.y, 1, 1, {255, 255, 255});
        const BlockMeasure m = Measure(picture);
        for (int bx = 1; bx <= 3; ++bx) {
            for (int by = 1; by <= 3; ++by) {
                // When bx is 0 the pixel is expected in no block, so every block must read 0.
                const int expected = (bx == c.bx && by == c.by) ? c.red : 0;
                EXPECT_EQ(m.Features.R(bx, by), expected)
                    << c.side << " pixel " << c.x << "," << c.y << " block " << bx << "," << by;
            }
        }
    }
}

TEST(MeasureBlocks, ColumnsAndRowsPastTheBlocksDoNotCount) {
    Picture cell = FlatPicture(36, 36, {0, 0, 0});
    PaintRect(cell, 33, 0, 3, 36, {255, 255, 255});
    PaintRect(cell, 0, 33, 36, 3, {255, 255, 255});
    const BlockMeasure m = Measure(cell);
    ExpectAllBlocks(m, {0, 0, 0});
    EXPECT_EQ(m.CellKey, 0);
}

// Columns 0..29 are white: block 1 (pixels 0..18) is all white, block 3 (38..56) all black, and
// only block 2 is mixed.
TEST(MeasureBlocks, HalfWhiteHalfBlackTile) {
    Picture tile = FlatPicture(60, 60, {0, 0, 0});
    PaintRect(tile, 0, 0, 30, 60, {255, 255, 255});
    const BlockMeasure m = Measure(tile);
    // Column 2 spans pixels 19..37; its samples 19, 22, 25, 28 are white, 31, 34, 37 black:
    // 28 white samples of 49, each adding 255 / 49 to a single-precision sum.
    float s = 0;
    // This adds the same 49 terms in row order, rounding to float after each addition, so that s
    // carries the rounding that the expected 146 depends on; the exact value is 28 * 255 / 49 =
    // 145.71.
    for (int row = 0; row < 7; ++row) {
        for (int x = 19; x <= 37; x += 3) {
            s = static_cast<float>(s + (x < 30 ? 255.0 : 0.0) / 49);
        }
    }
    EXPECT_EQ(Round(s), 146);
    for (int by = 1; by <= 3; ++by) {
        EXPECT_EQ(m.Features.R(1, by), 255);
        // The white pixels are white in every channel, so green in column 2 must equal red.
        EXPECT_EQ(m.Features.R(2, by), 146);
        EXPECT_EQ(m.Features.R(3, by), 0);
        EXPECT_EQ(m.Features.G(2, by), 146);
    }
    // Key: three blocks of 25500, three of round(s * 100), three of 0, over 9.
    EXPECT_EQ(m.TileKey, Round((3 * 25500 + 3 * Round(s * 100.0)) / 9.0));
}

TEST(MeasureBlocks, MeansAreSummedInSinglePrecision) {
    // The top blocks of a 36-pixel cell sample rows 0, 2, 4 (red 1) before rows 6, 8, 10 (red 0):
    // the exact mean 0.5 would round to 0, the single-precision sum reaches 0.50000012 and
    // rounds to 1.
    Picture cell = FlatPicture(36, 36, {0, 0, 0});
    PaintRect(cell, 0, 0, 36, 6, {1, 0, 0});
    const BlockMeasure m = Measure(cell);
    for (int bx = 1; bx <= 3; ++bx) {
        EXPECT_EQ(m.Features.R(bx, 1), 1) << bx;
        // The middle blocks cover rows 11..21, which are all black.
        EXPECT_EQ(m.Features.R(bx, 2), 0) << bx;
    }
    EXPECT_EQ(m.TileKey, Round(3 * 50 / 9.0));  // round(0.50000012 * 100) = 50 per top block
}

TEST(MeasureBlocks, RegionsOutsideThePictureReadBlack) {
    const Picture picture = FlatPicture(36, 36, {200, 100, 50});
    const BlockMeasure outside = MeasureBlocks({&picture, 40, 0, 36, 36});
    ExpectAllBlocks(outside, {0, 0, 0});
    // Left 18 puts block 1 on pixels 18..28, inside the picture, and block 3 on 40..50, beyond its
    // 36 columns.
    const BlockMeasure half = MeasureBlocks({&picture, 18, 0, 36, 36});
    EXPECT_EQ(half.Features.R(1, 1), 200);  // pixels 18..28
    EXPECT_EQ(half.Features.R(3, 1), 0);    // pixels 40..50
}

// Compares the whole Values array, padding included, so a variant that writes padding differs.
bool SameMeasure(const BlockMeasure& a, const BlockMeasure& b) {
    return a.Features.Values == b.Features.Values && a.TileKey == b.TileKey &&
           a.CellKey == b.CellKey && a.AverageRed == b.AverageRed &&
           a.AverageGreen == b.AverageGreen && a.AverageBlue == b.AverageBlue;
}

// Regions measured side by side, by every form this processor may run, give what each gives alone:
// noise, the single-precision case above, regions past the picture's edges, regions inside it in a
// row or in a column, a region whose last sample is the picture's last pixel, any number of
// regions.
TEST(MeasureBlocks, RegionsMeasuredTogetherMatchOneByOne) {
    // Random bytes from a fixed seed; every byte of each row is filled, so any mismatch is
    // reproducible.
    Picture noise(230, 150);
    std::mt19937 random(3);
    for (int y = 0; y < noise.Height(); ++y)
        for (size_t i = 0; i < noise.RowBytes(); ++i)
            noise.Row(y)[i] = static_cast<uint8_t>(random());
    // Five 36-pixel cells side by side, each the single-precision rounding case of
    // MeansAreSummedInSinglePrecision.
    Picture rounding = FlatPicture(180, 36, {0, 0, 0});
    PaintRect(rounding, 0, 0, 180, 6, {1, 0, 0});
    // Region i starts at left + i * stepX, top + i * stepY. For example, the 73-pixel case puts
    // its fourth region at -36 + 3 * 73 = 183, reaching past the 230 columns, while its first
    // starts left of column 0.
    const struct {
        const Picture* picture;
        int side, left, top, stepX, stepY, count;
    } cases[] = {{&noise, 7, -3, 0, 7, 0, 9},     {&noise, 12, -6, 140, 12, 0, 5},
                 {&noise, 24, -12, 3, 24, 0, 11}, {&noise, 73, -36, 100, 73, 0, 4},
                 {&noise, 36, -18, 0, 36, 0, 3},  {&rounding, 36, -18, 0, 36, 0, 5},
                 {&noise, 36, 2, 5, 36, 0, 6},    {&noise, 24, 10, 0, 0, 24, 6},
                 {&noise, 7, 206, 147, 7, 0, 4}};
    for (const auto& c : cases) {
        std::vector<PictureRegion> regions;
        for (int i = 0; i < c.count; ++i)
            regions.push_back(
                {c.picture, c.left + i * c.stepX, c.top + i * c.stepY, c.side, c.side});
        // Every variant is run on the same regions and compared with MeasureBlocks alone, so an
        // added variant is covered without changing the test.
        for (const auto& variant : MeasureRegionsVariants()) {
            std::vector<BlockMeasure> together(regions.size());
            variant.Run(regions, together);
            for (size_t i = 0; i < regions.size(); ++i)
                EXPECT_TRUE(SameMeasure(together[i], MeasureBlocks(regions[i])))
                    << variant.Name << " side " << c.side << " left " << c.left << " top " << c.top
                    << " region " << i;
        }
    }
}

// Measuring side by side divides a byte by the sample count with the rounded reciprocal and two
// fused multiply-adds (q = v r, then q + (v - q n) r); for every byte and every count a block can
// have (far fewer than 10 000 samples) that is the division itself.
TEST(MeasureBlocks, FusedDivisionIsExactForEveryByteAndSampleCount) {
    // The check is exhaustive, about 2.56 million pairs; ASSERT stops at the first mismatch, and
    // the message names it.
    for (int n = 1; n <= 10000; ++n) {
        const double reciprocal = 1.0 / n;
        for (int v = 0; v < 256; ++v) {
            // q is the first estimate. The inner fma gives the residual v - q n with a single
            // rounding, and the outer fma adds residual times reciprocal to correct q.
            const double q = v * reciprocal;
            ASSERT_EQ(std::fma(std::fma(-q, n, v), reciprocal, q), static_cast<double>(v) / n)
                << v << " / " << n;
        }
    }
}

// Going by this test, StoreTileMeasure takes the measure, the tile number, the map pixel's x and
// y, the tables and the map; a tile store also sets CellKey.
TEST(MeasureBlocks, StoresTheTwoModes) {
    EngineTables tables;
    // The tables are sized by hand for slot 0 and two tiles, since no analysis runs here.
    tables.TileFeatures.resize(3);
    tables.TileKeys.assign(3, 0);
    Picture map = FlatPicture(2, 2, {0, 0, 0});
    const BlockMeasure red = Measure(FlatPicture(60, 60, {255, 10, 20}));
    StoreTileMeasure(red, 2, 1, 0, tables, map);
    EXPECT_EQ(tables.TileKeys[2], 25500);
    EXPECT_EQ(tables.TileFeatures[2].G(3, 3), 10);
    EXPECT_EQ(tables.CellKey, 255);
    // Map pixels hold blue, green and red in that byte order: byte 2 gets red 255 and byte 0 gets
    // blue 20.
    EXPECT_EQ(map.Pixel(1, 0)[2], 255);
    EXPECT_EQ(map.Pixel(1, 0)[0], 20);
    // The map is 2 by 2, so x = 2 is outside it; the key must still be stored.
    StoreTileMeasure(red, 1, 2, 0, tables, map);  // a map pixel outside the map is left out
    EXPECT_EQ(tables.TileKeys[1], 25500);

    StoreCellMeasure(Measure(FlatPicture(36, 36, {7, 8, 9})), tables);
    EXPECT_EQ(tables.CellKey, 7);
    EXPECT_EQ(tables.CellFeatures.B(2, 2), 9);
    // A cell store must not touch the tile keys.
    EXPECT_EQ(tables.TileKeys[0], 0);
}

// Both arrays are sorted together by key; the tied keys 2 at items 1, 2 and 4 come out as 2, 1, 4.
TEST(ShellSorts, KeySortTieOrderIsNotAStableSort) {
    std::vector<int> keys{0, 2, 2, 1, 2}, items{0, 1, 2, 3, 4};
    KeySort(std::span<int>(keys), std::span<int>(items));
    EXPECT_EQ(items, (std::vector<int>{0, 3, 2, 1, 4}));  // a stable sort gives 0, 3, 1, 2, 4
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 2, 2}));
}

// Keys come out ascending, so the three items with key 1 lead; within each tie the order is the
// Shell sort's own.
TEST(ShellSorts, CandidateSortTieOrderIsNotAStableSort) {
    std::vector<int> keys{3, 3, 1, 1, 1}, items{1, 2, 3, 4, 5};
    CandidateSort(std::span<int>(keys), std::span<int>(items));
    EXPECT_EQ(items, (std::vector<int>{5, 3, 4, 2, 1}));  // a stable sort gives 3, 4, 5, 1, 2
}

// The keys are drawn from at most six values, so almost every run has many ties; n may be 0.
TEST(ShellSorts, BothFollowTheStepByStepVersionsOnManyTies) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = static_cast<int>(random() % 300);
        const int range = 1 + static_cast<int>(random() % 6);
        std::vector<int> keys(n + 1), items(n + 1);
        for (int i = 0; i <= n; ++i) {
            // The reference takes 1-based arrays plus n, so slot 0 holds key 0, which is no
            // greater than any other key.
            keys[i] = i == 0 ? 0 : static_cast<int>(random() % range);
            items[i] = i;
        }
        std::vector<int> refKeys = keys, refItems = items;
        KeySort(std::span<int>(keys), std::span<int>(items));
        reference::KeySort(refKeys, refItems, n);
        ASSERT_EQ(items, refItems) << "key sort, n " << n;

        // candKeys takes the tail of keys only to get n elements; all of them are overwritten
        // below.
        std::vector<int> candKeys(keys.begin() + 1, keys.end()), candItems(n);
        for (int i = 0; i < n; ++i) {
            candKeys[i] = static_cast<int>(random() % range);
            candItems[i] = i + 1;
        }
        // The reference CandidateSort is 1-based, so its copies are shifted up one slot, and slot
        // 0 is dropped again for the comparison.
        std::vector<int> refCandKeys(n + 1), refCand(n + 1);
        for (int i = 0; i < n; ++i) {
            refCandKeys[i + 1] = candKeys[i];
            refCand[i + 1] = i + 1;
        }
        CandidateSort(std::span<int>(candKeys), std::span<int>(candItems));
        reference::CandidateSort(refCandKeys, refCand, n);
        ASSERT_EQ(candItems, std::vector<int>(refCand.begin() + 1, refCand.end())) << "n " << n;
    }
}

// Divided by 100, the keys 1000, 1040, 3960 and 20000 round to 10, 10, 40 and 200, as the name
// says; slot 0 is not a tile.
TEST(RedIndex, KeysRoundingTo10_10_40_200) {
    const std::vector<int32_t> keys{0, 1000, 1040, 3960, 20000};
    // One entry for each red byte 0..255, each a position among the four tiles.
    const std::array<int32_t, 256> index = BuildRedIndex(keys, 4);
    for (int v = 0; v <= 255; ++v) {
        int expected;
        if (v <= 1)
            expected = 1;
        else if (v <= 39)
            expected = 2;  // 2..9: round(1.5); 10: the second tile; 11..39: round(2.5)
        else if (v == 40)
            expected = 3;
        else
            expected = 4;  // 41..199: round(3.5); 200; 201..255
        EXPECT_EQ(index[v], expected) << v;
    }
}

// With a single tile, every red value can only map to position 1.
TEST(RedIndex, OneTileGivesOnesEverywhere) {
    const std::array<int32_t, 256> index = BuildRedIndex(std::vector<int32_t>{0, 12345}, 1);
    for (int v = 0; v <= 255; ++v)
        EXPECT_EQ(index[v], 1) << v;
}

// Records what the analysis reports to the front end.
class RecordingFrontEnd : public FrontEnd {
  public:
    // The constructor installs itself as the workspace's front end, so it must outlive every
    // AnalyzeLib call that uses ws.
    explicit RecordingFrontEnd(Workspace& ws) { ws.Front = this; }
    void SetProgressMaximum(int64_t maximum) override { Maximum = maximum; }
    void SetProgress(int64_t position) override { Progress.push_back(position); }
    void SetStatus(const std::string& text) override { Status = text; }
    void PumpMessages() override { ++Pumps; }

    // -1 shows that SetProgressMaximum was never called.
    int64_t Maximum = -1;
    std::vector<int64_t> Progress;
    std::string Status;
    int Pumps = 0;
};

class Analysis : public ::testing::Test {
  protected:
    // ProgressStatusAndHooks expects this text as the status; TearDown puts the saved table back
    // so other tests see the original texts.
    void SetUp() override {
        saved_ = Texts().InterfaceTexts;
        Texts().InterfaceTexts[23] = "Analyzing library";
    }
    void TearDown() override { Texts().InterfaceTexts = saved_; }
    TextTable saved_;
};

// The reds 200, 10, 40 and 10 give keys 20000, 1000, 4000 and 1000. TileKeys ends up in sorted
// order, SortedTiles lists tile numbers 2, 4, 3, 1, and TileFeatures stays indexed by tile number,
// so tile 1 keeps red 200.
TEST_F(Analysis, FourTilesSortedWithTheirRedIndex) {
    Workspace ws;
    const uint8_t reds[] = {200, 10, 40, 10};
    InstallFlatLibrary(ws, 60, 4, [&](int k) { return Rgb{reds[k - 1], 0, 0}; });
    ASSERT_TRUE(AnalyzeLib(ws).ok());
    const EngineTables& t = ws.Engine;
    EXPECT_EQ(t.AnalysedCount, 4);
    EXPECT_EQ(t.TileKeys, (std::vector<int32_t>{0, 1000, 1000, 4000, 20000}));
    EXPECT_EQ(t.SortedTiles, (std::vector<int32_t>{0, 2, 4, 3, 1}));
    EXPECT_EQ(t.RedIndex[10], 2);
    EXPECT_EQ(t.RedIndex[40], 3);
    EXPECT_EQ(t.RedIndex[255], 4);
    EXPECT_EQ(t.TileFeatures[1].R(2, 2), 200);
    EXPECT_FALSE(ws.AnalysisPending);
}

// The keys 200, 200, 100, 200 have the same pattern as KeySortTieOrderIsNotAStableSort, and the
// analysis must give the same order 3, 2, 1, 4.
TEST_F(Analysis, TileSortKeepsTheKeySortsTieOrder) {
    Workspace ws;
    const uint8_t reds[] = {2, 2, 1, 2};
    InstallFlatLibrary(ws, 24, 4, [&](int k) { return Rgb{reds[k - 1], 50, 50}; });
    ASSERT_TRUE(AnalyzeLib(ws).ok());
    EXPECT_EQ(ws.Engine.SortedTiles, (std::vector<int32_t>{0, 3, 2, 1, 4}));
}

TEST_F(Analysis, OneTileLibrary) {
    Workspace ws;
    InstallFlatLibrary(ws, 72, 1, [](int) { return Rgb{90, 80, 70}; });
    ASSERT_TRUE(AnalyzeLib(ws).ok());
    EXPECT_EQ(ws.Engine.SortedTiles[1], 1);
    for (int v = 0; v <= 255; ++v)
        EXPECT_EQ(ws.Engine.RedIndex[v], 1) << v;
    EXPECT_EQ(ws.TileColourMap.Width(), 1);
    EXPECT_EQ(ws.TileColourMap.Pixel(0, 0)[2], 90);
}

// 1225 = 35 * 35, so the map is 35 by 35 and filled column by column: tile k sits at x = (k - 1) /
// 35, y = (k - 1) % 35. This places tile 36 at 1,0, tile 35 at 0,34 and tile 1225 at 34,34.
TEST_F(Analysis, TileColourMapOf1225Tiles) {
    Workspace ws;
    InstallFlatLibrary(ws, 12, 1225, [](int k) {
        // Tile 36 gets a colour no other tile has, so its place can be found.
        return k == 36 ? Rgb{1, 2, 3} : Rgb{static_cast<uint8_t>(k % 200 + 50), 9, 9};
    });
    ASSERT_TRUE(AnalyzeLib(ws).ok());
    ASSERT_EQ(ws.TileColourMap.Width(), 35);
    ASSERT_EQ(ws.TileColourMap.Height(), 35);
    const uint8_t* tile36 = ws.TileColourMap.Pixel(1, 0);
    EXPECT_EQ(tile36[2], 1);
    EXPECT_EQ(tile36[1], 2);
    EXPECT_EQ(tile36[0], 3);
    EXPECT_EQ(ws.TileColourMap.Pixel(0, 34)[2], 35 % 200 + 50);  // tile 35
    EXPECT_EQ(ws.TileColourMap.Pixel(34, 34)[2], 1225 % 200 + 50);
}

TEST_F(Analysis, ProgressStatusAndHooks) {
    Workspace ws;
    RecordingFrontEnd frontEnd(ws);
    InstallFlatLibrary(ws, 12, 25, [](int k) { return Rgb{static_cast<uint8_t>(k), 0, 0}; });
    int matches = 0, refreshes = 0;
    const AnalysisHooks hooks{[&] { ++matches; }, [&] { ++refreshes; }};
    ASSERT_TRUE(AnalyzeLib(ws, hooks).ok());
    EXPECT_EQ(frontEnd.Maximum, 25);
    // 25 tiles report progress at 10 and 20, and then 0 once the analysis is done.
    EXPECT_EQ(frontEnd.Progress, (std::vector<int64_t>{10, 20, 0}));
    EXPECT_EQ(frontEnd.Status, "Analyzing library");
    EXPECT_EQ(frontEnd.Pumps, 1);
    // The match hook runs only when ws.Created is set; the refresh hook runs on every analysis.
    EXPECT_EQ(matches, 0);  // the main window is not created yet
    EXPECT_EQ(refreshes, 1);

    ws.Created = true;
    ws.AnalysisPending = true;
    ASSERT_TRUE(AnalyzeLib(ws, hooks).ok());
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(ws.AnalysisPending);
}

TEST_F(Analysis, EmptyLibraryMeasuresNothing) {
    Workspace ws;
    RecordingFrontEnd frontEnd(ws);
    ws.Created = true;
    int refreshes = 0;
    // The match hook is null here; with no tiles the call must still succeed and run the refresh
    // hook once.
    ASSERT_TRUE(AnalyzeLib(ws, {nullptr, [&] { ++refreshes; }}).ok());
    EXPECT_EQ(ws.Engine.AnalysedCount, 0);
    // Only slot 0, which stands for no tile, remains in TileKeys.
    EXPECT_EQ(ws.Engine.TileKeys.size(), 1u);
    EXPECT_EQ(frontEnd.Progress, (std::vector<int64_t>{0}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(ws.AnalysisPending);
}

TEST_F(Analysis, TilesOutsideTheSheetAreBlackAndReported) {
    Workspace ws;
    // Five tiles need a third column, but a sheet of SheetSide 2 has only four cells.
    InstallFlatLibrary(ws, 24, 5, [](int) { return Rgb{100, 100, 100}; });
    AnalysisReport report;
    ASSERT_TRUE(AnalyzeLib(ws, {}, &report).ok());
    EXPECT_EQ(report.TilesOutsideSheet, 1);
    // The tile outside the sheet is measured as black, so its key 0 sorts first.
    EXPECT_EQ(ws.Engine.SortedTiles[1], 5);  // black: the smallest key
    EXPECT_EQ(ws.Engine.TileKeys[1], 0);
    EXPECT_EQ(ws.Engine.TileFeatures[5].G(1, 1), 0);

    // A short decoded sheet: the lower tiles are cut.
    ws.TileSheet = FlatPicture(48, 30, {100, 100, 100});
    ws.LibraryCount = 4;
    ASSERT_TRUE(AnalyzeLib(ws, {}, &report).ok());
    EXPECT_EQ(report.TilesOutsideSheet, 2);
    // Tile 2 covers sheet rows 24..47 of which 24..29 exist: its top blocks (rows 24..30) see
    // six rows of grey of seven, the others black.
    EXPECT_EQ(ws.Engine.TileFeatures[2].R(1, 1), 86);
    EXPECT_EQ(ws.Engine.TileFeatures[2].R(1, 2), 0);
    EXPECT_EQ(ws.Engine.TileFeatures[1].R(1, 1), 100);  // wholly inside
}

}  // namespace
}  // namespace tz
