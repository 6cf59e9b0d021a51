#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Likeness.h"
#include "engine_fixtures.h"
#include "lang/DefaultEnglish.h"

namespace tz {
namespace {

using testing::FlatPicture;
using testing::PaintRect;
using testing::Rgb;

EngineTables PlacedGrid(const std::vector<int32_t>& tiles, int rows) {
    EngineTables tables;
    tables.PlacementRows = rows;
    tables.PlacementGrid = tiles;
    return tables;
}

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0};

// Known answers in CIELAB: black against white is 100, against sRGB red 117.33 (L 53.24, a 80.09,
// b 67.20), against grey 127.5 53.39 and against grey 85 36.15 (their L).
TEST(Likeness, ColourFiguresAgainstHandComputedValues) {
    const struct {
        const char* name;
        int tile;
        std::function<void(Picture& mosaic)> paint;  // over a black mosaic of 2 x 2 cells
        double psnr, colourDifference;
    } cases[] = {
        {"equal pictures", 6, [](Picture&) {}, std::numeric_limits<double>::infinity(), 0},
        {"white and red cells", 6,
         [](Picture& m) {
             PaintRect(m, 0, 0, 6, 6, kWhite);  // cell 1 (column 1, row 1)
             PaintRect(m, 0, 6, 6, 6, kRed);    // cell 2 (column 1, row 2)
         },
         // squares: 27 values of 255^2 (white) and 9 (red) over 108 values: MSE 65025 / 3
         10 * std::log10(3.0), (100 + 117.33) / 4},
        {"pixels averaged within a block", 6,
         [](Picture& m) {
             for (int y = 0; y < 12; ++y)
                 for (int x = (y % 2); x < 12; x += 2)
                     PaintRect(m, x, y, 1, 1, kWhite);
         },
         // every block of the mosaic is 127.5 grey against black
         20 * std::log10(2.0), 53.39},
        {"uneven blocks of a 7-pixel tile", 7, [](Picture& m) { PaintRect(m, 6, 0, 1, 7, kWhite); },
         // blocks of columns 4..6 average 85 in three blocks: 9 values of 85^2 over 108
         10 * std::log10(65025.0 * 108 / (9 * 85.0 * 85.0)), 3 * 36.15 / 36},
    };
    for (const auto& c : cases) {
        Picture source = FlatPicture(2 * c.tile, 2 * c.tile, kBlack);
        Picture mosaic = FlatPicture(2 * c.tile, 2 * c.tile, kBlack);
        c.paint(mosaic);
        const Likeness likeness = MeasureLikeness(
            mosaic, source, LikenessJob{{2, 2}, c.tile, c.tile, 1, 1}, PlacedGrid({1, 1, 1, 1}, 2));
        // The same against the source reduced beforehand, as the Xtra large renderer keeps it.
        const LikenessJob job{{2, 2}, c.tile, c.tile, 1, 1};
        const Likeness reduced = MeasureLikeness(mosaic, ReduceToCellBlocks(source, job), job,
                                                 PlacedGrid({1, 1, 1, 1}, 2));
        EXPECT_EQ(reduced.MeanColourDifference, likeness.MeanColourDifference) << c.name;
        if (std::isinf(c.psnr))
            EXPECT_TRUE(std::isinf(likeness.PsnrDb)) << c.name;
        else
            EXPECT_NEAR(likeness.PsnrDb, c.psnr, 1e-9) << c.name;
        EXPECT_NEAR(likeness.MeanColourDifference, c.colourDifference, 0.01) << c.name;
    }
}

// Pairs counted one by one over every two cells.
int64_t ClosePairsByHand(const std::vector<int32_t>& tiles, int rows, int distance) {
    int64_t pairs = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            const int dc = static_cast<int>(i) / rows - static_cast<int>(j) / rows;
            const int dr = static_cast<int>(i) % rows - static_cast<int>(j) % rows;
            if (tiles[i] == tiles[j] && dc * dc + dr * dr <= distance * distance) ++pairs;
        }
    }
    return pairs;
}

TEST(Likeness, TileUsesAndCloseCopies) {
    // A 4 x 3 grid, column by column.
    const std::vector<int32_t> tiles = {1, 1, 2, 3, 1, 2, 2, 2, 2, 4, 1, 2};
    const Picture picture = FlatPicture(4 * 6, 3 * 6, kBlack);
    for (const int distance : {1, 2, 3, 10}) {
        const Likeness likeness = MeasureLikeness(
            picture, picture, LikenessJob{{4, 3}, 6, 6, 7, distance}, PlacedGrid(tiles, 3));
        EXPECT_EQ(likeness.TilesUsed, 4);
        EXPECT_EQ(likeness.LibraryCount, 7);
        EXPECT_EQ(likeness.MostUses, 6);
        EXPECT_EQ(likeness.ClosePairs, ClosePairsByHand(tiles, 3, distance)) << distance;
    }
    EXPECT_EQ(ClosePairsByHand(tiles, 3, 1), 7);  // the hand count itself, on one case
}

TEST(Likeness, ReportLines) {
    LoadDefaultEnglish();
    Likeness likeness;
    likeness.PsnrDb = 24.314;
    likeness.MeanColourDifference = 7.4249;
    likeness.TilesUsed = 812;
    likeness.LibraryCount = 1225;
    likeness.MostUses = 9;
    likeness.ClosePairs = 3;
    EXPECT_EQ(LikenessLines(likeness),
              (std::vector<std::string>{
                  "Likeness to the source (3 x 3 pixels a cell)", "PSNR: 24.31 dB",
                  "Mean colour difference (CIE76): 7.42", "Different tiles used: 812 of 1225",
                  "Most uses of one tile: 9", "Copies closer than the distance: 3"}));
    likeness.PsnrDb = std::numeric_limits<double>::infinity();
    EXPECT_EQ(LikenessLines(likeness)[1], "PSNR: inf dB");
}

}  // namespace
}  // namespace tz
