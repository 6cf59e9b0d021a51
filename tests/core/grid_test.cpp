/*
 * Tests the mosaic grid arithmetic and the grid-dot overlay against tables of worked cases: the
 * float scale factor, the grid a picture yields for a tile size, amount and oversize, the pixel
 * and megapixel figures of the resulting mosaic, the reduced and enlarged picture sizes, the
 * size-check verdicts and the too-large notice. Each table row carries its expected numbers, so a
 * change in rounding shows up as a single failing case. The `GridMessage` fixture saves and
 * restores the shared interface text table around tests that overwrite entries in it.
 */
#include <gtest/gtest.h>

#include "engine/Grid.h"
#include "lang/NoticeText.h"

namespace tz {
namespace {

TEST(Grid, ScaleFactorIsKeptAsA32BitFloat) {
    // 3.6 has no exact float; the nearest float lies just below the double 3.6, so the two compare
    // unequal.
    const float factor = ScaleFactor(30, 6);
    EXPECT_EQ(factor, 3.6f);
    EXPECT_NE(static_cast<double>(factor), 3.6);
    EXPECT_LT(static_cast<double>(factor), 3.6);
    EXPECT_EQ(ScaleFactor(30, 5), 3.0f);
}

TEST(Grid, WorkedExamples) {
    const struct {
        int width, height, tile, amount, oversize;
        GridSize grid;
        int64_t mosaicWidth, mosaicHeight;
    } cases[] = {
        {1000, 750, 36, 30, 6, {99, 74}, 3564, 2664},  // 99.4999974 rounds to 99, not 100
        {1000, 750, 36, 30, 5, {83, 62}, 2988, 2232}, {1000, 1000, 24, 10, 5, {41, 41}, 984, 984},
        {1000, 750, 96, 10, 5, {10, 7}, 960, 672},    {100, 100, 96, 10, 5, {1, 1}, 96, 96},
        {1000, 20, 36, 10, 5, {27, 0}, 972, 0},  // a thin picture: no rows
    };
    for (const auto& c : cases) {
        const GridSize grid = ComputeGrid(c.width, c.height, c.tile, c.amount, c.oversize);
        EXPECT_EQ(grid.Columns, c.grid.Columns) << c.width << "x" << c.height << " tile " << c.tile;
        EXPECT_EQ(grid.Rows, c.grid.Rows) << c.width << "x" << c.height << " tile " << c.tile;
        EXPECT_EQ(int64_t{grid.Columns} * c.tile, c.mosaicWidth);
        EXPECT_EQ(int64_t{grid.Rows} * c.tile, c.mosaicHeight);
    }
}

TEST(Grid, FiguresOfA3564x2664Mosaic) {
    const GridSize grid{99, 74};
    // 3564 × 2664 = 9,494,496 pixels, which is 9.494496 megapixels.
    EXPECT_EQ(MosaicPixels(grid, 36, 36), int64_t{3564} * 2664);
    EXPECT_NEAR(MosaicMegapixels(grid, 36, 36), 9.494496, 1e-9);
    EXPECT_EQ(EstimatedBitmapMegabytes(grid, 36, 36), 31);
    EXPECT_DOUBLE_EQ(OversizeFactor(6), 1.2);
    EXPECT_DOUBLE_EQ(OversizeFactor(15), 3.0);
}

TEST(Grid, MegapixelsDoNotOverflow32Bits) {
    // 5000 × 96 = 480000 pixels per side, and their product, 2.304e11, needs more than 32 bits.
    const GridSize grid{5000, 5000};
    EXPECT_EQ(MosaicPixels(grid, 96, 96), int64_t{480000} * 480000);
    EXPECT_DOUBLE_EQ(MosaicMegapixels(grid, 96, 96), 230400.0);
}

// Reduction caps the longer side at the given maximum while keeping the aspect ratio, for example
// 4000×3000 at 1000 gives 1000×750. In these cases, pictures whose longer side is under 100 are
// enlarged to a longer side of 500, so 60×40 gives 500×333.
TEST(Grid, PictureSizeBounds) {
    const struct {
        PictureSize loaded;
        std::optional<PictureSize> reduced, enlarged;
    } cases[] = {
        {{4000, 3000}, PictureSize{1000, 750}, std::nullopt},
        {{3000, 4000}, PictureSize{750, 1000}, std::nullopt},
        {{2000, 2000}, PictureSize{1000, 1000}, std::nullopt},  // equal sides: height branch
        {{1000, 1000}, std::nullopt, std::nullopt},             // exactly MaxSize stays
        {{60, 40}, std::nullopt, PictureSize{500, 333}},        // round(333.33)
        {{40, 60}, std::nullopt, PictureSize{333, 500}},
        {{99, 99}, std::nullopt, PictureSize{500, 500}},
        {{100, 10}, std::nullopt, std::nullopt},            // exactly 100 stays
        {{1001, 2}, PictureSize{1000, 2}, std::nullopt},    // round(1.998)
        {{100000, 1}, PictureSize{1000, 1}, std::nullopt},  // never thinner than a pixel
        {{0, 0}, std::nullopt, std::nullopt},               // not a picture: untouched
        {{0, 50}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<PictureSize> reduced = ReducedPictureSize(c.loaded, 1000);
        EXPECT_EQ(reduced, c.reduced) << c.loaded.Width << "x" << c.loaded.Height;
        EXPECT_EQ(EnlargedPictureSize(c.loaded), c.enlarged)
            << c.loaded.Width << "x" << c.loaded.Height;
    }
    // With a maximum of 2500: 3000 × 2500 / 4000 = 1875.
    EXPECT_EQ(ReducedPictureSize({4000, 3000}, 2500), (PictureSize{2500, 1875}));
}

// Pixels are (columns × tile) × (rows × tile). For 250×250 cells of 40: 10000 × 10000 = 100
// million, exactly at the plain limit, while 251 rows give 100.4 million. With `xtra` the limit is
// 250 million, and 625 columns give 25000 × 10000. A zero column or row count gives `NoCells`, and
// the limit is still reported.
TEST(Grid, SizeCheckLimits) {
    const struct {
        GridSize grid;
        int tile;
        bool xtra;
        SizeVerdict verdict;
        int limit;
    } cases[] = {
        {{250, 250}, 40, false, SizeVerdict::Accepted, 100},  // exactly 100 million pixels
        {{250, 251}, 40, false, SizeVerdict::TooLarge, 100},
        {{250, 250}, 40, true, SizeVerdict::Accepted, 250},
        {{250, 251}, 40, true, SizeVerdict::Accepted, 250},
        {{625, 250}, 40, true, SizeVerdict::Accepted, 250},  // exactly 250 million
        {{625, 251}, 40, true, SizeVerdict::TooLarge, 250},
        {{99, 74}, 36, false, SizeVerdict::Accepted, 100},
        {{0, 74}, 36, false, SizeVerdict::NoCells, 100},
        {{27, 0}, 36, true, SizeVerdict::NoCells, 250},
    };
    for (const auto& c : cases) {
        const SizeCheck check = CheckMosaicSize(c.grid, c.tile, c.tile, c.xtra);
        EXPECT_EQ(check.Verdict, c.verdict) << c.grid.Columns << "x" << c.grid.Rows;
        EXPECT_EQ(check.LimitMegapixels, c.limit);
    }
}

class GridMessage : public ::testing::Test {
  protected:
    // `Texts()` is shared by all tests, so the table is copied before a test overwrites entries
    // and put back afterwards.
    void SetUp() override { saved_ = Texts().InterfaceTexts; }
    void TearDown() override { Texts().InterfaceTexts = saved_; }
    TextTable saved_;
};

TEST_F(GridMessage, TooLargeNoticeJoinsTheTwoTexts) {
    Texts().InterfaceTexts[250] =
        "You have exceeded the allowed limit for the photomosaic size in pixels.";
    Texts().InterfaceTexts[247] = "Please reduce the size (amount or tile size) and try again.";
    // The notice is text 250, then " (> N Mpix)", a newline and text 247.
    EXPECT_EQ(NoticeText(TooLargeNotice(100)),
              "You have exceeded the allowed limit for the photomosaic size in pixels. (> 100 "
              "Mpix)\nPlease reduce the size (amount or tile size) and try again.");
    Texts().InterfaceTexts[250] = "100% %d %s";  // a translation's own percent signs stay text
    EXPECT_EQ(NoticeText(TooLargeNotice(250)).substr(0, 25), "100% %d %s (> 250 Mpix)\nP");
}

// Counts opaque mid-gray pixels (127,127,127 with alpha 255) as dots and fully zero pixels as
// transparent. `*transparent` is reset first, so the same counter can be reused across calls.
int CountDots(const Picture& layer, int* transparent) {
    int dots = 0;
    *transparent = 0;
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            const uint8_t* p = layer.Pixel(x, y);
            if (p[3] == 255 && p[0] == 127 && p[1] == 127 && p[2] == 127) ++dots;
            if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0) ++*transparent;
        }
    }
    return dots;
}

TEST(Grid, DotsMarkOnlyTheInnerCellCorners) {
    Picture layer;
    // Inner corners fall at x = 25, 50 and 75 and at y = 20 and 40, giving 3 × 2 = 6 dots; every
    // other pixel is transparent.
    DrawGridDots(layer, 100, 60, {4, 3});  // cells of 25 x 20
    ASSERT_EQ(layer.Width(), 100);
    ASSERT_EQ(layer.Height(), 60);
    ASSERT_EQ(layer.Format(), PixelFormat::Bgra32);
    int transparent = 0;
    EXPECT_EQ(CountDots(layer, &transparent), 3 * 2);
    EXPECT_EQ(transparent, 100 * 60 - 6);
    EXPECT_EQ(layer.Pixel(25, 20)[3], 255);
    EXPECT_EQ(layer.Pixel(75, 40)[3], 255);
    // The outer corner at (0,0) is not marked.
    EXPECT_EQ(layer.Pixel(0, 0)[3], 0);

    // Pitch round(100 / 3) = 33: dots at 33 and 66, and 99 is still inside.
    DrawGridDots(layer, 100, 60, {3, 1});
    EXPECT_EQ(CountDots(layer, &transparent), 0);  // one row: no inner corner across
    DrawGridDots(layer, 100, 60, {3, 2});
    // Two rows give one inner line at y = 30, crossed at x = 33, 66 and 99.
    EXPECT_EQ(CountDots(layer, &transparent), 3);
    EXPECT_EQ(layer.Pixel(99, 30)[3], 255);
}

TEST(Grid, DotsOfDegenerateGridsAreNone) {
    Picture layer;
    for (const GridSize grid : {GridSize{0, 5}, GridSize{5, 0}, GridSize{300, 2}}) {
        DrawGridDots(layer, 100, 60, grid);  // 300 columns: cells thinner than half a pixel
        int transparent = 0;
        EXPECT_EQ(CountDots(layer, &transparent), 0);
        EXPECT_EQ(transparent, 100 * 60);
    }
}

}  // namespace
}  // namespace tz
