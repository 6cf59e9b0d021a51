#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/ClosePairs.h"
#include "engine/ColourDifference.h"
#include "engine/SpreadCopies.h"
#include "flow/MinCostAssignment.h"

namespace tz {
namespace {

BlockSignature Grey(int value) {
    BlockSignature s;
    s.Values.fill(static_cast<uint8_t>(value));
    return s;
}

// A small mosaic: its cells, its tiles, every cell's choices and a placement (tiles from 1).
struct SmallMosaic {
    GridSize Grid;
    int Distance = 1;
    std::vector<BlockSignature> Cells;
    std::vector<BlockSignature> Tiles;
    std::vector<AssignmentArc> Choices;
    std::vector<int32_t> Placement;

    SpreadJob Job() const { return {Grid, Distance, Cells, Tiles, Choices}; }
    int64_t Cost(const std::vector<int32_t>& placement) const {
        int64_t total = 0;
        for (size_t i = 0; i < placement.size(); ++i)
            total += ColourDifference(Cells[i], Tiles[placement[i] - 1]);
        return total;
    }
    // Every tile a choice of every cell.
    void ChooseAll() {
        for (size_t c = 0; c < Cells.size(); ++c)
            for (size_t t = 0; t < Tiles.size(); ++t)
                Choices.push_back({static_cast<int32_t>(c), static_cast<int32_t>(t),
                                   ColourDifference(Cells[c], Tiles[t])});
    }
};

std::vector<int> Uses(const std::vector<int32_t>& placement, size_t tiles) {
    std::vector<int> uses(tiles + 1, 0);
    for (const int32_t tile : placement)
        ++uses[tile];
    return uses;
}

// Whether one swap of two cells' tiles removes a close pair without raising the total.
bool FreeSwapExists(const SmallMosaic& m) {
    const int64_t pairs = CountClosePairs(m.Placement, m.Grid, m.Distance);
    const int64_t cost = m.Cost(m.Placement);
    std::vector<int32_t> trial = m.Placement;
    for (size_t a = 0; a < trial.size(); ++a) {
        for (size_t b = a + 1; b < trial.size(); ++b) {
            std::swap(trial[a], trial[b]);
            const bool free =
                CountClosePairs(trial, m.Grid, m.Distance) < pairs && m.Cost(trial) <= cost;
            std::swap(trial[a], trial[b]);
            if (free) return true;
        }
    }
    return false;
}

// Random greys from a few levels, so that equal tiles and free swaps occur; the placement is
// the solver's, as in a limited placement.
SmallMosaic RandomMosaic(std::mt19937& random, int columns, int rows, int tiles, int maxUses,
                         int distance) {
    SmallMosaic m;
    m.Grid = {columns, rows};
    m.Distance = distance;
    for (int c = 0; c < columns * rows; ++c)
        m.Cells.push_back(Grey(static_cast<int>(random() % 4) * 60));
    for (int t = 0; t < tiles; ++t)
        m.Tiles.push_back(
            Grey(static_cast<int>(random() % 4) * 60 + static_cast<int>(random() % 3)));
    m.ChooseAll();
    const AssignmentProblem problem{columns * rows, tiles, 0, maxUses, m.Choices};
    std::vector<int32_t> tileOfCell;
    if (!SolveAssignment(problem, tileOfCell)) return m;
    for (const int32_t tile : tileOfCell)
        m.Placement.push_back(tile + 1);
    return m;
}

TEST(SpreadCopies, KeepsTheUsesNeverAddsClosePairsAndStaysWithinTheBound) {
    std::mt19937 random(28);
    const struct {
        int columns, rows, tiles, maxUses, distance;
    } cases[] = {
        {3, 3, 3, 3, 1}, {4, 3, 4, 3, 1}, {4, 4, 4, 4, 2}, {5, 3, 6, 3, 2},
        {2, 6, 3, 4, 1}, {6, 4, 5, 5, 3}, {1, 7, 2, 4, 1}, {5, 5, 9, 3, 5},
    };
    int dropped = 0;
    for (const auto& c : cases) {
        for (int trial = 0; trial < 12; ++trial) {
            SmallMosaic m = RandomMosaic(random, c.columns, c.rows, c.tiles, c.maxUses, c.distance);
            const std::string name = std::to_string(c.columns) + "x" + std::to_string(c.rows) +
                                     " from " + std::to_string(c.tiles) + " trial " +
                                     std::to_string(trial);
            ASSERT_FALSE(m.Placement.empty()) << name;
            const std::vector<int32_t> before = m.Placement;
            const bool freeSwap = FreeSwapExists(m);
            const SpreadReport report = SpreadCopies(m.Job(), m.Placement);

            EXPECT_EQ(Uses(m.Placement, m.Tiles.size()), Uses(before, m.Tiles.size())) << name;
            EXPECT_EQ(report.ClosePairsBefore, CountClosePairs(before, m.Grid, m.Distance)) << name;
            EXPECT_EQ(report.ClosePairsAfter, CountClosePairs(m.Placement, m.Grid, m.Distance))
                << name;
            EXPECT_EQ(report.CostBefore, m.Cost(before)) << name;
            EXPECT_EQ(report.CostAfter, m.Cost(m.Placement)) << name;
            EXPECT_LE(report.ClosePairsAfter, report.ClosePairsBefore) << name;
            EXPECT_LE(report.CostAfter,
                      report.CostBefore + report.CostBefore * kSpreadAllowancePercent / 100)
                << name;
            if (freeSwap) {
                EXPECT_LT(report.ClosePairsAfter, report.ClosePairsBefore) << name;
                ++dropped;
            }
            if (report.ClosePairsAfter == report.ClosePairsBefore) {
                EXPECT_EQ(m.Placement, before) << name << ": a swap that did not help";
            }
        }
    }
    EXPECT_GT(dropped, 20);  // free swaps were common enough to mean something
}

// All cells alike and all tiles alike: every swap is free, and copies laid out in blocks are
// spread, the same way every time.
TEST(SpreadCopies, FreeSwapsSpreadBlocksOfCopiesTheSameWayEveryTime) {
    SmallMosaic m;
    m.Grid = {6, 6};
    m.Distance = 1;
    m.Cells.assign(36, Grey(90));
    m.Tiles.assign(4, Grey(100));
    m.ChooseAll();
    for (int cell = 0; cell < 36; ++cell)
        m.Placement.push_back(cell / 9 + 1);  // each tile on nine cells in a row
    std::vector<int32_t> again = m.Placement;
    const SpreadReport report = SpreadCopies(m.Job(), m.Placement);
    EXPECT_LT(report.ClosePairsAfter, report.ClosePairsBefore / 4);
    EXPECT_EQ(report.CostAfter, report.CostBefore);
    SpreadCopies(m.Job(), again);
    EXPECT_EQ(again, m.Placement);
}

// Three cells down one column at distance 1, the first two with the same tile: moving them
// apart costs twice the difference of the two tiles, made only within the allowance (1 % of the
// totals, 95 and 68: a swap of 27 x 2 fits, one of 27 x 200 does not).
TEST(SpreadCopies, SwapsBeyondTheAllowanceAreNotMade) {
    const struct {
        int darkTile, lightTile;
        bool moved;
    } cases[] = {{100, 101, true}, {100, 200, false}};
    for (const auto& c : cases) {
        SmallMosaic m;
        m.Grid = {1, 3};
        m.Cells = {Grey(0), Grey(0), Grey(255)};
        m.Tiles = {Grey(c.darkTile), Grey(c.lightTile)};
        m.ChooseAll();
        m.Placement = {1, 1, 2};
        const SpreadReport report = SpreadCopies(m.Job(), m.Placement);
        EXPECT_EQ(report.ClosePairsBefore, 1) << c.lightTile;
        if (c.moved) {
            EXPECT_EQ(m.Placement, (std::vector<int32_t>{1, 2, 1}));
            EXPECT_EQ(report.ClosePairsAfter, 0);
            EXPECT_EQ(report.CostAfter, report.CostBefore + 54);
        } else {
            EXPECT_EQ(m.Placement, (std::vector<int32_t>{1, 1, 2})) << c.lightTile;
            EXPECT_EQ(report.ClosePairsAfter, 1);
            EXPECT_EQ(report.CostAfter, report.CostBefore);
        }
    }
}

}  // namespace
}  // namespace tz
