/*
 * Checks the engine's placement pieces and whole runs. It compares the batched colour differences
 * with the single one, and the candidate selection variants with the reference sorts, ties
 * included. Small hand-made tables pin down individual placement rules, and fixed grids exercise
 * the keep-distance walk. Whole runs on tie-heavy libraries must match the step-by-step reference
 * draw for draw from the same seed. A front end that runs an action at each pump lets tests move
 * bars, abort or alter the workspace between cells, and checks progress, refusals and wide grids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <vector>

#include "base/FrontEnd.h"
#include "engine/CandidateSelection.h"
#include "engine/ColourDifference.h"
#include "engine/Placement.h"
#include "engine/TileAnalysis.h"
#include "engine_fixtures.h"
#include "placement_reference.h"

namespace tz {
namespace {

using testing::FlatPicture;
using testing::InstallLibrary;
using testing::PaintRect;
using testing::Rgb;

// Front end whose message pump runs a test's action after every cell.
class PumpingFrontEnd : public FrontEnd {
  public:
    PumpingFrontEnd() = default;
    // Installs itself as the workspace's front end, so it must outlive the runs that pump it; the
    // default constructor leaves that to the test.
    explicit PumpingFrontEnd(Workspace& ws, std::function<void(int)> onPump = nullptr)
        : onPump_(std::move(onPump)) {
        ws.Front = this;
    }
    void SetProgress(int64_t position) override { Progress.push_back(position); }
    void PumpMessages() override {
        ++Pumps;
        // The action gets the 1-based pump count, which tests use to act after a chosen cell.
        if (onPump_) onPump_(Pumps);
    }
    std::vector<int64_t> Progress;
    int Pumps = 0;

  private:
    std::function<void(int)> onPump_;
};

// ---- The pieces: colour differences and the selection of the best candidates ----

BlockSignature RandomSignature(std::mt19937& random, int levels) {
    BlockSignature s;
    for (int i = 0; i < BlockSignature::kValues; ++i) {
        // Gives one of `levels` evenly spaced values: (random mod levels) × (255 / (levels - 1)).
        // 256 levels give any byte, and the max keeps a single level from dividing by zero.
        s.Values[i] = static_cast<uint8_t>(random() % levels * (255 / std::max(levels - 1, 1)));
    }
    return s;
}

TEST(ColourDifference, FastSumsEqualThePlainOne) {
    std::mt19937 random(3);
    for (const auto& variant : ColourDifferenceVariants()) {
        // An empty window, and counts just under, at and over 8 and 16.
        for (const int count : {0, 1, 2, 3, 7, 8, 9, 16, 17, 301}) {
            std::vector<BlockSignature> tiles(count + 1);
            for (auto& tile : tiles)
                tile = RandomSignature(random, 256);
            const BlockSignature cell = RandomSignature(random, 256);
            // From the second signature on, as a window into the sorted tiles starts anywhere.
            const std::span<const BlockSignature> window(tiles.data() + 1, count);
            // The slot past count keeps 9999 unless something writes beyond the span.
            std::vector<uint16_t> differences(count + 1, 9999);
            variant.Run(window, cell, std::span(differences).first(count));
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(differences[i], ColourDifference(window[i], cell))
                    << variant.Name << " count " << count << " " << i;
            }
            EXPECT_EQ(differences[count], 9999) << variant.Name << " wrote past the end";
        }
    }
    BlockSignature black, white;
    white.Values.fill(255);
    // White is 255 in the first 27 values and zero from 27 on. Against black the sum is 27 × 255 =
    // 6885, the most 27 byte differences can add to, and it still fits in uint16_t.
    for (int i = 27; i < 32; ++i)
        white.Values[i] = 0;
    EXPECT_EQ(ColourDifference(black, white), 6885);
    std::vector<uint16_t> one(1);
    // The batched call must agree with the single one at that maximum.
    ColourDifferences(std::span(&white, 1), black, one);
    EXPECT_EQ(one[0], 6885);
}

// Moves the 0-based differences into the reference's 1-based keys, with candidate i for difference
// i. It sorts them and returns the first min(count, m) indices.
std::vector<int32_t> BestBySorting(const std::vector<uint16_t>& differences, int count) {
    const int m = static_cast<int>(differences.size());
    std::vector<int> keys(m + 1), candidates(m + 1);
    for (int i = 0; i < m; ++i) {
        keys[i + 1] = differences[i];
        candidates[i + 1] = i;
    }
    reference::CandidateSort(keys, candidates, m);
    return std::vector<int32_t>(candidates.begin() + 1,
                                candidates.begin() + 1 + std::min(count, m));
}

std::vector<int32_t> BestByKeySorting(const std::vector<uint16_t>& differences, int count) {
    const int m = static_cast<int>(differences.size());
    // Index 0 is the key sort's fixed entry: key 0 and candidate -1. No difference is negative, so
    // it stays in place and is skipped when copying out.
    std::vector<int> keys(m + 1, 0), candidates(m + 1, -1);
    for (int i = 0; i < m; ++i) {
        keys[i + 1] = differences[i];
        candidates[i + 1] = i;
    }
    reference::KeySort(keys, candidates, m);
    return std::vector<int32_t>(candidates.begin() + 1,
                                candidates.begin() + 1 + std::min(count, m));
}

TEST(CandidateSelection, GivesTheSortsFirstEntriesWithManyTies) {
    std::mt19937 random(11);
    SelectionScratch scratch;
    std::vector<int32_t> best;
    // Sizes from one candidate up to 7500, the largest library used below, with 63, 64 and 65 side
    // by side.
    const int sizes[] = {1, 2, 5, 9, 63, 64, 65, 100, 500, 1000, 3000, 7500};
    const auto variants = CandidateSelectionVariants();
    for (const CandidateOrder order : {CandidateOrder::CandidateSort, CandidateOrder::KeySort}) {
        for (int trial = 0; trial < 3000; ++trial) {
            // Each run of 12 trials uses one variant, cycling through them all, while m cycles
            // through the sizes.
            const auto& variant = variants[(trial / std::size(sizes)) % variants.size()];
            const int m = sizes[trial % std::size(sizes)];
            const int count = 1 + static_cast<int>(random() % 10);
            // From heavy ties (a handful of values) to nearly distinct, and a low tail of ties;
            // zeros tie with the key sort's fixed entry 0.
            const int range = 1 + static_cast<int>(random() % (trial % 3 == 0 ? 8 : 7000));
            std::vector<uint16_t> differences(m);
            for (auto& d : differences)
                d = static_cast<uint16_t>(random() % range);
            // Every fifth trial sets up to 12 entries to 3..5, a tied tail below most other
            // values.
            if (trial % 5 == 0) {
                for (int i = 0; i < 12 && m > 0; ++i)
                    differences[random() % m] = 3 + random() % 3;
            }
            variant.Run(differences, count, best, scratch, order);
            const std::vector<int32_t> expected = order == CandidateOrder::KeySort
                                                      ? BestByKeySorting(differences, count)
                                                      : BestBySorting(differences, count);
            ASSERT_EQ(best, expected)
                << "m " << m << " count " << count << " range " << range << " key sort "
                << (order == CandidateOrder::KeySort) << " " << variant.Name;
        }
    }
}

TEST(CandidateSelection, TieOrderIsTheShellSortsNotAStableOne) {
    SelectionScratch scratch;
    std::vector<int32_t> best;
    // Traced through the candidate sort: gap 4 moves the last 1 to the front, then gap 1 inserts
    // indices 2 and 3 behind it, giving 4, 2, 3, 1, 0.
    SelectBestCandidates(std::vector<uint16_t>{3, 3, 1, 1, 1}, 5, best, scratch);
    EXPECT_EQ(best, (std::vector<int32_t>{4, 2, 3, 1, 0}));
    // A long list with three tied best values: the replay must order them as the sort does.
    std::vector<uint16_t> differences(2000, 500);
    // The three 20s and the 30 are the four best; only the order of the 20s depends on the sort.
    differences[1500] = differences[7] = differences[1093] = 20;
    differences[364] = 30;
    SelectBestCandidates(differences, 4, best, scratch);
    EXPECT_EQ(best, BestBySorting(differences, 4));
    // The key sort's halving gaps leave the tied ones in another order on this list.
    SelectBestCandidates(differences, 4, best, scratch, CandidateOrder::KeySort);
    EXPECT_EQ(best, BestByKeySorting(differences, 4));
    EXPECT_NE(BestByKeySorting(differences, 4), BestBySorting(differences, 4));
}

// ---- Placement on small hand-made tables ----

// A workspace with tables made directly: tiles 1..n in SortedTiles order with the given
// signatures, a RedIndex that sends every cell to the whole library, and a grid of flat grey
// cells (100, 100, 100) of 36 pixels.
Workspace HandMadeWorkspace(const std::vector<BlockSignature>& tiles, int columns, int rows) {
    Workspace ws;
    const int n = static_cast<int>(tiles.size());
    ws.LibraryCount = n;
    EngineTables& t = ws.Engine;
    t.AnalysedCount = n;
    t.TileFeatures.assign(tiles.begin(), tiles.end());
    // A blank signature at index 0 keeps tile k at TileFeatures[k], in step with the 1-based
    // SortedTiles.
    t.TileFeatures.insert(t.TileFeatures.begin(), BlockSignature{});
    t.TileKeys.assign(n + 1, 0);
    t.SortedTiles.resize(n + 1);
    for (int k = 0; k <= n; ++k)
        t.SortedTiles[k] = k;
    // With every RedIndex entry 1, first equals last for any key, which sends each cell to the
    // whole library.
    t.RedIndex.fill(1);
    ws.TileWidth = ws.TileHeight = 36;
    ws.GridColumns = columns;
    ws.GridRows = rows;
    ws.SourceOverlay = FlatPicture(columns * 36, rows * 36, {100, 100, 100});
    return ws;
}

// A signature differing from flat grey 100 by `difference` in one red value.
BlockSignature GreyPlus(int difference, int block = 0) {
    BlockSignature s;
    for (int i = 0; i < BlockSignature::kValues; ++i)
        s.Values[i] = 100;
    // Only Values[block * 3] moves, so the score against the grey cell is `difference`. Different
    // blocks give equal scores from different tiles.
    s.Values[block * 3] = static_cast<uint8_t>(100 + difference);
    return s;
}

TEST(Placement, EqualDifferencesFollowTheCandidateSort) {
    // Differences 3, 3, 1, 1, 1: the candidate sort puts tile 5 first, a stable sort tile 3.
    Workspace ws = HandMadeWorkspace(
        {GreyPlus(3), GreyPlus(3, 1), GreyPlus(1), GreyPlus(1, 1), GreyPlus(1, 2)}, 1, 1);
    PumpingFrontEnd frontEnd(ws);
    // Distance 1 leaves one candidate, so both rules take the sorted first: tile 5, as traced for
    // the same keys in the candidate sort test.
    ws.DistanceBar.Position = 1;
    for (const bool randomize : {true, false}) {
        ws.Prefs.Randomize = randomize;
        ASSERT_TRUE(PlaceAllCells(ws).ok());
        EXPECT_EQ(ws.Engine.PlacedTile(1, 1), 5);
    }
}

TEST(Placement, DistanceOneAlwaysTakesTheBest) {
    Workspace ws = HandMadeWorkspace({GreyPlus(9), GreyPlus(1), GreyPlus(4)}, 5, 4);
    PumpingFrontEnd frontEnd(ws);
    ws.DistanceBar.Position = 1;
    for (const bool randomize : {true, false}) {
        ws.Prefs.Randomize = randomize;
        ASSERT_TRUE(PlaceAllCells(ws).ok());
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 4; ++r)
                EXPECT_EQ(ws.Engine.PlacedTile(c, r), 2);
        }
    }
}

TEST(Placement, FirstCellDrawsFromTheBestDistanceMinusOne) {
    std::vector<BlockSignature> tiles;
    for (int d = 1; d <= 12; ++d)
        tiles.push_back(GreyPlus(d * 2));  // tile k differs by 2k
    Workspace ws = HandMadeWorkspace(tiles, 1, 1);
    PumpingFrontEnd frontEnd(ws);
    ws.Prefs.Randomize = false;
    for (const int distance : {2, 3, 5, 10}) {
        ws.DistanceBar.Position = distance;
        std::set<int> seen;
        // On a single cell no neighbour crosses anything out. KeepDistance draws among the D best
        // but never the last, and 200 seeds should show each of tiles 1..D - 1.
        for (uint64_t seed = 0; seed < 200; ++seed) {
            ws.Rng.Seed(seed);
            ASSERT_TRUE(PlaceAllCells(ws).ok());
            seen.insert(ws.Engine.PlacedTile(1, 1));
        }
        std::set<int> expected;
        for (int k = 1; k <= distance - 1; ++k)
            expected.insert(k);
        EXPECT_EQ(seen, expected) << "D " << distance;
    }
}

TEST(Placement, SmallWindowUsesTheCandidatesItHas) {
    Workspace ws = HandMadeWorkspace({GreyPlus(8), GreyPlus(2)}, 1, 1);
    PumpingFrontEnd frontEnd(ws);
    ws.DistanceBar.Position = 5;
    std::set<int> randomTiles, keptTiles;
    for (uint64_t seed = 0; seed < 100; ++seed) {
        ws.Rng.Seed(seed);
        ws.Prefs.Randomize = true;  // K = m = 2: either tile
        ASSERT_TRUE(PlaceAllCells(ws).ok());
        randomTiles.insert(ws.Engine.PlacedTile(1, 1));
        ws.Prefs.Randomize = false;  // two keepers, the worse never drawn
        ASSERT_TRUE(PlaceAllCells(ws).ok());
        keptTiles.insert(ws.Engine.PlacedTile(1, 1));
    }
    EXPECT_EQ(randomTiles, (std::set<int>{1, 2}));
    EXPECT_EQ(keptTiles, (std::set<int>{2}));
}

TEST(Placement, BarPositionsOutsideTheirRangesAreHeldToThem) {
    Workspace ws = HandMadeWorkspace({GreyPlus(9), GreyPlus(1), GreyPlus(4)}, 2, 2);
    PumpingFrontEnd frontEnd(ws);
    ws.DistanceBar.Position = 0;  // as distance 1: the best, never an empty draw
    ws.QBar.Position = 150;       // as quality 99: the whole library
    for (const bool randomize : {true, false}) {
        ws.Prefs.Randomize = randomize;
        ASSERT_TRUE(PlaceAllCells(ws).ok());
        EXPECT_EQ(ws.Engine.PlacementGrid, std::vector<int32_t>(4, 2));
    }
}

TEST(Placement, OneTileLibraryFillsEveryCell) {
    Workspace ws = HandMadeWorkspace({GreyPlus(50)}, 3, 2);
    PumpingFrontEnd frontEnd(ws);
    // With one tile, every cell takes it under either rule.
    for (const bool randomize : {true, false}) {
        ws.Prefs.Randomize = randomize;
        ASSERT_TRUE(PlaceAllCells(ws).ok());
        EXPECT_EQ(ws.Engine.PlacementGrid, std::vector<int32_t>(6, 1));
    }
}

// ---- Keep distance ----

struct KeeperGrid {
    EngineTables tables;
    KeeperGrid() {
        // A 10 × 10 grid of zeros, a value no keeper here uses, so only the tiles a case places
        // can be met.
        tables.PlacementRows = 10;
        tables.PlacementGrid.assign(10 * 10, 0);
    }
};

TEST(KeepDistance, CrossesOutTilesAlongTheSpiral) {
    const std::vector<int32_t> keepers{7, 9, 12};
    const struct {
        const char* what;
        std::vector<std::tuple<int, int, int>> placed;  // column, row, tile
        std::set<int> possible;
    } cases[] = {
        // The spiral from (5, 5) goes up to (5, 4), then left to (4, 4).
        {"9 then 7", {{5, 4, 9}, {4, 4, 7}}, {12}},
        {"7 then 9", {{5, 4, 7}, {4, 4, 9}}, {12}},
        {"9 then 12", {{5, 4, 9}, {4, 4, 12}}, {7}},
        {"none met", {}, {7, 9}},
        {"other tiles only", {{5, 4, 3}, {4, 4, 4}, {2, 5, 5}}, {7, 9}},
        // (2, 5) is 3 away: inside the circle; (2, 4) is sqrt(10) away: outside.
        {"7 inside, 9 outside", {{2, 5, 7}, {2, 4, 9}}, {9}},
        // Cells not yet placed in this run never count.
        {"below and right", {{5, 6, 9}, {6, 5, 7}, {6, 4, 9}}, {7, 9}},
        {"first copy removed once", {{5, 4, 9}, {4, 4, 9}}, {7}},
    };
    for (const auto& c : cases) {
        KeeperGrid grid;
        for (const auto& [column, row, tile] : c.placed)
            grid.tables.PlacedTile(column, row) = tile;
        std::set<int> seen;
        for (uint64_t seed = 0; seed < 60; ++seed) {
            Random rng(seed);
            // Walks from (5, 5) with distance 3. When more than one keeper remains, the draw
            // leaves out the last, so "none met" gives {7, 9}.
            seen.insert(KeepDistance(grid.tables, 5, 5, 3, 10, keepers, rng));
        }
        EXPECT_EQ(seen, c.possible) << c.what;
    }
}

TEST(KeepDistance, SingleCandidateAndGridEdges) {
    KeeperGrid grid;
    Random rng(1);
    // A single keeper is returned without a walk or a draw.
    EXPECT_EQ(KeepDistance(grid.tables, 5, 5, 1, 10, std::vector<int32_t>{4}, rng), 4);
    // At the top left corner nothing around counts.
    grid.tables.PlacedTile(1, 1) = 7;
    std::set<int> seen;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        Random r(seed);
        // The walk never visits its start cell and finds nothing above or left of (1, 1), so the 7
        // placed there is not crossed out.
        seen.insert(KeepDistance(grid.tables, 1, 1, 10, 10, std::vector<int32_t>{7, 9, 12}, r));
    }
    EXPECT_EQ(seen, (std::set<int>{7, 9}));
    // From (1, 2) the placed 7 at (1, 1) is met first: 9 and 12 remain, 9 is drawn.
    Random r(5);
    EXPECT_EQ(KeepDistance(grid.tables, 1, 2, 10, 10, std::vector<int32_t>{7, 9, 12}, r), 9);
}

// ---- The whole placement against the step-by-step reference ----

// A library whose tiles are 3 x 3 blocks from a small set of levels, with duplicates and flat
// tiles, so that many differences tie.
void InstallTieLibrary(Workspace& ws, int count, int levels, std::mt19937& random) {
    std::vector<std::array<Rgb, 9>> tiles(count + 1);
    // levels must be at least 2, or the step 255 / (levels - 1) divides by zero.
    auto level = [&] { return static_cast<uint8_t>(random() % levels * (255 / (levels - 1))); };
    for (int k = 1; k <= count; ++k) {
        const int kind = static_cast<int>(random() % 4);
        if (kind == 0 && k > 1) {
            tiles[k] = tiles[1 + random() % (k - 1)];  // the same tile twice
        } else if (kind == 1) {
            const Rgb flat{level(), level(), level()};
            tiles[k].fill(flat);
        } else {
            for (auto& block : tiles[k])
                block = {level(), level(), level()};
        }
    }
    // Each 12-pixel tile is painted as 3 × 3 squares of 4 pixels, block b at column b / 3 and row
    // b % 3.
    InstallLibrary(ws, 12, count, [&](Picture& sheet, int left, int top, int side, int k) {
        for (int b = 0; b < 9; ++b) {
            PaintRect(sheet, left + b / 3 * 4, top + b % 3 * 4, 4, 4, tiles[k][b]);
        }
        (void)side;
    });
    // A fatal assertion in this void helper returns only from the helper, not from the calling
    // test.
    ASSERT_TRUE(AnalyzeLib(ws).ok());
}

void PaintTieSource(Workspace& ws, int columns, int rows, int levels, std::mt19937& random) {
    ws.TileWidth = ws.TileHeight = 24;
    ws.GridColumns = columns;
    ws.GridRows = rows;
    ws.SourceOverlay = FlatPicture(columns * 24, rows * 24, {0, 0, 0});
    auto level = [&] { return static_cast<uint8_t>(random() % levels * (255 / (levels - 1))); };
    // 8-pixel squares of random levels, three across and three down in each 24-pixel cell.
    for (int y = 0; y < rows * 24; y += 8) {
        for (int x = 0; x < columns * 24; x += 8) {
            PaintRect(ws.SourceOverlay, x, y, 8, 8, {level(), level(), level()});
        }
    }
}

void ExpectSameAsReference(Workspace& ws, uint64_t seed, const std::string& what,
                           PlacementRule rule = PlacementRule::Normal) {
    // Both runs start from the same seed, so they match only if the engine draws the same numbers
    // at the same cells as the reference.
    ws.Rng.Seed(seed);
    const reference::Result expected = reference::PlaceAllCells(ws, rule == PlacementRule::Xtra);
    ws.Rng.Seed(seed);
    ASSERT_TRUE(PlaceAllCells(ws, ws.SourceOverlay, rule).ok()) << what;
    ASSERT_EQ(ws.Engine.PlacementGrid,
              std::vector<int32_t>(expected.Grid.begin(), expected.Grid.end()))
        << what;
    ASSERT_EQ(ws.Engine.CellList.size(), expected.Cells.size()) << what;
    // Entry 0 is unused in both lists, so the comparison starts at 1.
    for (size_t i = 1; i < expected.Cells.size(); ++i) {
        ASSERT_EQ(ws.Engine.CellList[i].Tile, expected.Cells[i].first) << what << " cell " << i;
        ASSERT_EQ(ws.Engine.CellList[i].Cell, expected.Cells[i].second) << what << " cell " << i;
    }
}

TEST(Placement, SameAsTheReferenceOnSmallLibraries) {
    std::mt19937 random(21);
    // Each library runs every quality and distance with and without Randomize; each distance seeds
    // its own pair of runs.
    for (const int count : {1, 2, 5, 40}) {
        Workspace ws;
        InstallTieLibrary(ws, count, 3, random);
        PaintTieSource(ws, 9, 7, 3, random);
        for (const int quality : {0, 80, 99}) {
            for (int distance = 1; distance <= 10; ++distance) {
                for (const bool randomize : {true, false}) {
                    ws.QBar.Position = quality;
                    ws.DistanceBar.Position = distance;
                    ws.Prefs.Randomize = randomize;
                    ExpectSameAsReference(
                        ws, 1000 + distance,
                        "n " + std::to_string(count) + " Q " + std::to_string(quality) + " D " +
                            std::to_string(distance) + " R " + std::to_string(randomize));
                }
            }
        }
    }
}

TEST(Placement, SameAsTheReferenceOnA7500TileLibrary) {
    std::mt19937 random(5);
    for (const int levels : {3, 9}) {  // heavy ties (whole sorts) and fewer (replayed sorts)
        Workspace ws;
        InstallTieLibrary(ws, 7500, levels, random);
        PaintTieSource(ws, 6, 5, levels, random);
        for (const int quality : {0, 80, 99}) {
            for (int distance = 1; distance <= 10; ++distance) {
                for (const bool randomize : {true, false}) {
                    ws.QBar.Position = quality;
                    ws.DistanceBar.Position = distance;
                    ws.Prefs.Randomize = randomize;
                    ExpectSameAsReference(ws, 77,
                                          "levels " + std::to_string(levels) + " Q " +
                                              std::to_string(quality) + " D " +
                                              std::to_string(distance));
                }
            }
        }
    }
}

TEST(Placement, XtraRuleSameAsTheReference) {
    std::mt19937 random(8);
    for (const int count : {3, 40, 7500}) {
        for (const int levels : {3, 9}) {
            Workspace ws;
            InstallTieLibrary(ws, count, levels, random);
            PaintTieSource(ws, 6, 5, levels, random);
            for (const int quality : {0, 80, 99}) {
                // Randomize is left alone: the Xtra rule always draws at random.
                for (const int distance : {1, 2, 5, 10}) {
                    ws.QBar.Position = quality;
                    ws.DistanceBar.Position = distance;
                    ExpectSameAsReference(
                        ws, 3000 + distance,
                        "n " + std::to_string(count) + " levels " + std::to_string(levels) + " Q " +
                            std::to_string(quality) + " D " + std::to_string(distance),
                        PlacementRule::Xtra);
                }
            }
        }
    }
}

TEST(Placement, BarsMovedDuringTheRunApplyToTheCellsStillToCome) {
    std::mt19937 random(9);
    Workspace ws;
    InstallTieLibrary(ws, 300, 4, random);
    PaintTieSource(ws, 12, 10, 4, random);
    ws.Prefs.Randomize = false;
    // Every 7th cell the bars move; every 11th the Randomize box flips.
    auto moveBars = [&ws](int pumps) {
        if (pumps % 7 == 0) {
            // Quality stays within 0..99 and distance cycles through 1..10.
            ws.QBar.Position = (ws.QBar.Position + 37) % 100;
            ws.DistanceBar.Position = ws.DistanceBar.Position % 10 + 1;
        }
        if (pumps % 11 == 0) ws.Prefs.Randomize = !ws.Prefs.Randomize;
    };
    PumpingFrontEnd frontEnd(ws, moveBars);
    ws.Rng.Seed(4);
    const reference::Result expected = reference::PlaceAllCells(ws);
    ws.QBar.Position = 80;
    ws.DistanceBar.Position = 5;
    ws.Prefs.Randomize = false;
    // Restarting the pump count and the seed makes the callback move the bars at the same cells in
    // this run and lines up the draws.
    frontEnd.Pumps = 0;
    ws.Rng.Seed(4);
    ASSERT_TRUE(PlaceAllCells(ws).ok());
    EXPECT_EQ(ws.Engine.PlacementGrid,
              std::vector<int32_t>(expected.Grid.begin(), expected.Grid.end()));
}

TEST(Placement, ProgressPumpsAndCellList) {
    Workspace ws = HandMadeWorkspace({GreyPlus(1)}, 3, 4);
    PumpingFrontEnd frontEnd(ws);
    ASSERT_TRUE(PlaceAllCells(ws).ok());
    // Progress comes at the first cell of each 4-row column: cells 1, 5 and 9.
    EXPECT_EQ(frontEnd.Progress, (std::vector<int64_t>{1, 5, 9}));
    // One pump per cell; CellList holds an unused entry 0 beside the 12 cells.
    EXPECT_EQ(frontEnd.Pumps, 12);
    ASSERT_EQ(ws.Engine.CellList.size(), 13u);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(ws.Engine.CellList[i].Cell, i);
        EXPECT_EQ(ws.Engine.CellList[i].Tile, 1);
    }
    // The engine's CellKey ends at 100, the level of the flat grey cells.
    EXPECT_EQ(ws.Engine.CellKey, 100);
}

TEST(Placement, AbortSkipsTheRemainingCells) {
    Workspace ws = HandMadeWorkspace({GreyPlus(1), GreyPlus(2)}, 3, 4);
    PumpingFrontEnd frontEnd(ws, [&ws](int pumps) {
        // The abort is seen before cell 7, so cells 1..6 are placed.
        if (pumps == 6) ws.AbortRequested = true;
    });
    ws.DistanceBar.Position = 1;
    ASSERT_TRUE(PlaceAllCells(ws).ok());
    EXPECT_EQ(frontEnd.Pumps, 12);  // messages still run after skipped cells
    // Column 3 starts at cell 9, after the abort, so its progress is never reported.
    EXPECT_EQ(frontEnd.Progress, (std::vector<int64_t>{1, 5}));
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(ws.Engine.CellList[i].Tile, i <= 6 ? 1 : 0) << i;
        EXPECT_EQ(ws.Engine.CellList[i].Cell, i <= 6 ? i : 0) << i;
    }
    // (2, 2) is cell 6 and placed; (2, 3) is cell 7, skipped and still 0.
    EXPECT_EQ(ws.Engine.PlacedTile(2, 2), 1);
    EXPECT_EQ(ws.Engine.PlacedTile(2, 3), 0);
}

TEST(Placement, GridAndLibraryChangedDuringTheRunDoNotReachIt) {
    Workspace ws = HandMadeWorkspace({GreyPlus(3), GreyPlus(1), GreyPlus(2)}, 4, 3);
    ws.DistanceBar.Position = 1;
    ws.QBar.Position = 80;
    PumpingFrontEnd frontEnd(ws, [&ws](int pumps) {
        if (pumps != 2) return;
        // Messages may load a smaller library, move the tile size bar or replace the picture.
        ws.GridColumns = 1;
        ws.GridRows = 40;
        ws.LibraryCount = 1;
        ws.Engine.SortedTiles.assign(2, 1);
        ws.Engine.TileFeatures.assign(2, GreyPlus(0));
        ws.Engine.RedIndex.fill(1);
        ws.SourceOverlay = FlatPicture(10, 10, {100, 100, 100});
        ws.QBar.Position = 81;
    });
    ASSERT_TRUE(PlaceAllCells(ws).ok());
    // 13 entries: the run keeps the 4 × 3 grid it started with, not the 1 × 40 set by the message.
    ASSERT_EQ(ws.Engine.CellList.size(), 13u);
    // Cells after the change are ranked again (the quality moved) on the replaced picture, which
    // reads black outside its pixels; the closest tile is still tile 2.
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(ws.Engine.CellList[i].Tile, 2) << i;
    EXPECT_EQ(ws.Engine.CellList[12].Cell, 12);
}

TEST(Placement, GridsWiderThanAThousandColumns) {
    Workspace ws = HandMadeWorkspace({GreyPlus(3), GreyPlus(1)}, 1237, 2);
    PumpingFrontEnd frontEnd(ws);
    ws.DistanceBar.Position = 1;
    ASSERT_TRUE(PlaceAllCells(ws).ok());
    // 1237 × 2 cells; the last, cell 2474, sits at column 1237, row 2.
    EXPECT_EQ(ws.Engine.PlacementGrid.size(), 2474u);
    EXPECT_EQ(ws.Engine.PlacedTile(1237, 2), 2);
    EXPECT_EQ(ws.Engine.CellList[2474].Cell, 2474);
}

TEST(Placement, RefusesWhatItCannotPlace) {
    // One front end serves every case, so a pump count still 0 after each case means no case
    // pumped.
    PumpingFrontEnd frontEnd;
    const struct {
        const char* what;
        std::function<void(Workspace&)> spoil;
    } cases[] = {
        {"no library", [](Workspace& ws) { ws.LibraryCount = 0; }},
        {"tables of another library", [](Workspace& ws) { ws.LibraryCount = 3; }},
        {"no columns", [](Workspace& ws) { ws.GridColumns = 0; }},
        {"no rows", [](Workspace& ws) { ws.GridRows = 0; }},
        {"picture too small", [](Workspace& ws) { ws.SourceOverlay = FlatPicture(71, 36, {}); }},
    };
    for (const auto& c : cases) {
        Workspace ws = HandMadeWorkspace({GreyPlus(1), GreyPlus(2)}, 2, 1);
        ws.Front = &frontEnd;
        c.spoil(ws);
        // Each case spoils a valid 2 × 1 workspace of two tiles with 3 tiles against tables for 2,
        // a zero dimension, or a picture 71 pixels wide where two 36-pixel columns need 72.
        const Status status = PlaceAllCells(ws);
        EXPECT_EQ(status.kind(), ErrorKind::InvalidArgument) << c.what;
        EXPECT_TRUE(ws.Engine.PlacementGrid.empty()) << c.what;
        EXPECT_EQ(frontEnd.Pumps, 0) << c.what;
    }
}

}  // namespace
}  // namespace tz
