/*
 * Tests of tile usage limits. An assignment solver is checked against exhaustive search on small
 * random problems, and malformed problems must be refused. The per-tile bounds are derived from
 * the options and the grid size, and a refusal names the smallest workable maximum. Placements run
 * on synthetic workspaces of flat colours and are checked for totals near the optimum within the
 * limits, refusals that leave the last placement intact, copies kept apart, stop requests seen at
 * once, and the Xtra rule ignoring the limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "engine/ClosePairs.h"
#include "engine/ColourDifference.h"
#include "engine/Placement.h"
#include "engine/SpreadCopies.h"
#include "engine/UsageLimits.h"
#include "engine_fixtures.h"
#include "flow/MinCostAssignment.h"
#include "lang/DefaultEnglish.h"
#include "lang/NoticeText.h"
#include "render_support.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::FlatPicture;
using testing::PaintRect;
using testing::Rgb;

// ---- The solver against brute force ----

// The least total cost over every choice of one arc per cell within the limits; nullopt when
// no choice meets them.
std::optional<int64_t> BruteForceCost(const AssignmentProblem& p) {
    // The arcs are grouped per cell, so the search picks exactly one arc for each cell.
    std::vector<std::vector<AssignmentArc>> arcsOf(static_cast<size_t>(p.Cells));
    for (const AssignmentArc& arc : p.Arcs)
        arcsOf[arc.Cell].push_back(arc);
    std::optional<int64_t> best;
    // Uses per tile is raised before each recursive call and lowered after it, so every branch
    // sees only its own choices.
    std::vector<int> uses(static_cast<size_t>(p.Tiles), 0);
    std::function<void(int, int64_t)> visit = [&](int cell, int64_t cost) {
        // All cells are chosen, so the choice counts only if every tile's use lies within
        // MinUses..MaxUses. A cell with no arcs never reaches this point, which makes the whole
        // problem come back as nullopt.
        if (cell == p.Cells) {
            for (int u : uses)
                if (u < p.MinUses || u > p.MaxUses) return;
            if (!best || cost < *best) best = cost;
            return;
        }
        for (const AssignmentArc& arc : arcsOf[cell]) {
            ++uses[arc.Tile];
            visit(cell + 1, cost + arc.Cost);
            --uses[arc.Tile];
        }
    };
    visit(0, 0);
    return best;
}

// Problems have 1–5 cells and 1–4 tiles, MinUses 0 or 1, MaxUses 1–3 and costs 0–19. Without
// everyArc each arc is kept with even odds, so some cells end with no arc at all. The arcs are
// pushed cell by cell, so they stay grouped by cell as SolveAssignment requires.
AssignmentProblem RandomProblem(std::mt19937& random, bool everyArc) {
    AssignmentProblem p;
    p.Cells = 1 + static_cast<int>(random() % 5);
    p.Tiles = 1 + static_cast<int>(random() % 4);
    p.MinUses = static_cast<int>(random() % 2);
    p.MaxUses = 1 + static_cast<int>(random() % 3);
    for (int cell = 0; cell < p.Cells; ++cell) {
        for (int tile = 0; tile < p.Tiles; ++tile) {
            if (everyArc || random() % 2 == 0)
                p.Arcs.push_back({cell, tile, static_cast<int32_t>(random() % 20)});
        }
    }
    return p;
}

// Builds failure text such as "2 cells, 1 tiles, uses 0..2, arcs 0>0:5 1>0:3".
std::string Describe(const AssignmentProblem& p) {
    std::string text = std::to_string(p.Cells) + " cells, " + std::to_string(p.Tiles) +
                       " tiles, uses " + std::to_string(p.MinUses) + ".." +
                       std::to_string(p.MaxUses) + ", arcs";
    for (const AssignmentArc& a : p.Arcs) {
        text += ' ';
        text +=
            std::to_string(a.Cell) + ">" + std::to_string(a.Tile) + ":" + std::to_string(a.Cost);
    }
    return text;
}

TEST(SolveAssignment, SameTotalAsBruteForceOnTinyProblems) {
    // The fixed seed makes every run draw the same 600 problems. Even trials have every arc, odd
    // trials have sparse arcs.
    std::mt19937 random(28);
    int feasible = 0, infeasible = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const AssignmentProblem p = RandomProblem(random, trial % 2 == 0);
        const std::optional<int64_t> expected = BruteForceCost(p);
        std::vector<int32_t> tileOfCell;
        const bool solved = SolveAssignment(p, tileOfCell);
        ASSERT_EQ(solved, expected.has_value()) << Describe(p);
        if (!solved) {
            // A failed solve must leave the output empty.
            EXPECT_TRUE(tileOfCell.empty());
            ++infeasible;
            continue;
        }
        ++feasible;
        // The answer uses the problem's arcs, meets the limits and costs the least.
        std::map<std::pair<int, int>, int> costOf;
        for (const AssignmentArc& a : p.Arcs)
            costOf[{a.Cell, a.Tile}] = a.Cost;
        ASSERT_EQ(static_cast<int>(tileOfCell.size()), p.Cells);
        std::vector<int> uses(static_cast<size_t>(p.Tiles), 0);
        int64_t total = 0;
        for (int cell = 0; cell < p.Cells; ++cell) {
            const auto arc = costOf.find({cell, tileOfCell[cell]});
            ASSERT_NE(arc, costOf.end()) << Describe(p);
            total += arc->second;
            ++uses[tileOfCell[cell]];
        }
        for (int u : uses) {
            EXPECT_GE(u, p.MinUses) << Describe(p);
            EXPECT_LE(u, p.MaxUses) << Describe(p);
        }
        EXPECT_EQ(total, *expected) << Describe(p);
    }
    // Both outcomes were reached often enough to mean something.
    EXPECT_GT(feasible, 100);
    EXPECT_GT(infeasible, 100);
}

// The braces follow the field order Cells, Tiles, MinUses, MaxUses, Arcs, as FullProblem also
// uses.
TEST(SolveAssignment, RefusesMalformedProblems) {
    const struct {
        const char* name;
        AssignmentProblem problem;
    } cases[] = {
        {"no cells", {0, 2, 0, 1, {}}},
        {"no tiles", {1, 0, 0, 1, {}}},
        {"tile out of range", {1, 1, 0, 1, {{0, 1, 0}}}},
        {"cell out of range", {1, 1, 0, 1, {{1, 0, 0}}}},
        {"negative cost", {1, 1, 0, 1, {{0, 0, -1}}}},
        {"arcs not grouped by cell", {2, 1, 0, 2, {{1, 0, 0}, {0, 0, 0}}}},
        {"a cell without arcs", {2, 1, 0, 2, {{0, 0, 0}}}},
    };
    for (const auto& c : cases) {
        // The output starts non-empty, so each refusal must be seen to clear it.
        std::vector<int32_t> tileOfCell{7};
        EXPECT_FALSE(SolveAssignment(c.problem, tileOfCell)) << c.name;
        EXPECT_TRUE(tileOfCell.empty()) << c.name;
    }
}

// ---- The bounds and their refusal ----

TEST(UsageBounds, FromTheOptionsAndTheGrid) {
    // The refusal's notice text is compared with English report text, so the default English texts
    // are loaded first.
    LoadDefaultEnglish();
    // The smallest workable maximum is the number of cells divided by the number of tiles, rounded
    // up. For 10 cells and 3 tiles that is 4, so a maximum of 3 or of 2 is refused and names 4.
    // For 11 cells and 10 tiles it is 2. With UseAll and no maximum, that rounded-up value becomes
    // the maximum and the minimum is 1.
    const struct {
        UsageLimits limits;
        int64_t cells, tiles;
        int minUses, maxUses;  // -1: refused
        int64_t smallest;      // named in the refusal
    } cases[] = {
        {{0, false}, 10, 3, 0, 10, 0},  // no limits: any tile any number of times
        {{4, false}, 10, 3, 0, 4, 0},
        {{3, false}, 10, 3, -1, -1, 4},  // 3 x 3 < 10
        {{1, false}, 10, 10, 0, 1, 0},
        {{1, false}, 11, 10, -1, -1, 2},
        {{0, true}, 10, 3, 1, 4, 0},  // use all: the smallest maximum
        {{5, true}, 10, 3, 1, 5, 0},  // use all with a maximum of its own
        {{2, true}, 10, 3, -1, -1, 4},
        {{0, true}, 2, 5, 0, 1, 0},  // fewer cells than tiles: all different
        {{9, true}, 2, 5, 0, 1, 0},
        {{0, true}, 5, 5, 1, 1, 0},
        {{0, true}, 7, 1, 1, 7, 0},  // one tile
        {{6, false}, 7, 1, -1, -1, 7},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.limits.MaxUses) +
                                 (c.limits.UseAll ? " all " : " ") + std::to_string(c.cells) + "/" +
                                 std::to_string(c.tiles);
        // Starting at -5 shows that a refusal leaves the bounds unwritten.
        UsageBounds bounds{-5, -5};
        const Status status = UsageBoundsFor(c.limits, c.cells, c.tiles, bounds);
        if (c.maxUses < 0) {
            ASSERT_FALSE(status.ok()) << name;
            EXPECT_EQ(status.kind(), ErrorKind::TooLarge) << name;
            ASSERT_EQ(status.notices().size(), 1u) << name;
            // The notice is the report text, a blank, the smallest workable maximum and a period.
            EXPECT_EQ(NoticeText(status.notices()[0]),
                      ReportText(Report::LimitTooSmall) + " " + std::to_string(c.smallest) + ".")
                << name;
            EXPECT_EQ(bounds.MaxUses, -5) << name;
            continue;
        }
        ASSERT_TRUE(status.ok()) << name;
        EXPECT_EQ(bounds.MinUses, c.minUses) << name;
        EXPECT_EQ(bounds.MaxUses, c.maxUses) << name;
    }
}

// ---- The placement within limits ----

BlockSignature FlatSignature(Rgb colour) {
    // Every colour triple of the signature is set to the one colour, so a tile or cell compares as
    // a flat colour.
    BlockSignature s;
    for (int i = 0; i < BlockSignature::kValues; i += 3) {
        s.Values[i] = colour.R;
        s.Values[i + 1] = colour.G;
        s.Values[i + 2] = colour.B;
    }
    return s;
}

// Pixel side of each tile and each cell.
constexpr int kCell = 36;

// Flat tiles of the given colours and a grid of flat cells, cell i (column by column) of
// cellColours[i]; every cell is compared with the whole library.
Workspace LimitsWorkspace(const std::vector<Rgb>& tileColours, const std::vector<Rgb>& cellColours,
                          int columns) {
    // Index 0 of the tile tables is a placeholder, so tiles are numbered 1..n and 0 can mean an
    // empty cell in PlacementGrid. Cell i lies at column i / rows and row i % rows: with 6 cells
    // in 2 columns, rows is 3 and cell 4 sits at column 1, row 1.
    Workspace ws;
    const int n = static_cast<int>(tileColours.size());
    const int rows = static_cast<int>(cellColours.size()) / columns;
    ws.LibraryCount = n;
    EngineTables& t = ws.Engine;
    t.AnalysedCount = n;
    t.TileFeatures.assign(1, BlockSignature{});
    for (const Rgb& colour : tileColours)
        t.TileFeatures.push_back(FlatSignature(colour));
    t.TileKeys.assign(n + 1, 0);
    t.SortedTiles.resize(n + 1);
    for (int k = 0; k <= n; ++k)
        t.SortedTiles[k] = k;
    t.RedIndex.fill(1);
    ws.TileWidth = ws.TileHeight = kCell;
    ws.GridColumns = columns;
    ws.GridRows = rows;
    ws.SourceOverlay = FlatPicture(columns * kCell, rows * kCell, {0, 0, 0});
    for (size_t i = 0; i < cellColours.size(); ++i) {
        const int column = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
        PaintRect(ws.SourceOverlay, column * kCell, row * kCell, kCell, kCell, cellColours[i]);
    }
    return ws;
}

// Three draws per colour, one for each channel.
std::vector<Rgb> RandomColours(std::mt19937& random, int count) {
    std::vector<Rgb> colours;
    for (int i = 0; i < count; ++i) {
        colours.push_back({static_cast<uint8_t>(random() % 256),
                           static_cast<uint8_t>(random() % 256),
                           static_cast<uint8_t>(random() % 256)});
    }
    return colours;
}

// The placement's problem with every arc, for the brute force.
AssignmentProblem FullProblem(const std::vector<Rgb>& tiles, const std::vector<Rgb>& cells,
                              UsageBounds bounds) {
    // The arc costs use the same ColourDifference on flat signatures as the placement does, and
    // the cells keep the order of cellColours.
    AssignmentProblem p{static_cast<int32_t>(cells.size()),
                        static_cast<int32_t>(tiles.size()),
                        bounds.MinUses,
                        bounds.MaxUses,
                        {}};
    for (size_t c = 0; c < cells.size(); ++c) {
        for (size_t t = 0; t < tiles.size(); ++t) {
            p.Arcs.push_back({static_cast<int32_t>(c), static_cast<int32_t>(t),
                              ColourDifference(FlatSignature(cells[c]), FlatSignature(tiles[t]))});
        }
    }
    return p;
}

// Slot 0 counts the empty cells, and slot k counts the uses of tile k.
std::vector<int> UsesOf(const Workspace& ws) {
    std::vector<int> uses(static_cast<size_t>(ws.LibraryCount) + 1, 0);
    for (const int32_t tile : ws.Engine.PlacementGrid)
        ++uses[tile];
    return uses;
}

TEST(PlaceWithinLimits, OptimalTotalWithinTheLimitsOnTinyGrids) {
    // The fixed seed keeps the random colours, and so any failure, the same on every run.
    std::mt19937 random(2026);
    const struct {
        int columns, rows, tiles;
        UsageLimits limits;
    } cases[] = {
        {2, 2, 3, {2, false}}, {2, 2, 3, {0, true}},  {3, 2, 2, {3, false}},
        {2, 3, 4, {2, true}},  {1, 3, 5, {0, true}},   // more tiles than cells
        {3, 2, 1, {0, true}},  {2, 2, 2, {1, false}},  // one tile; refused
        {2, 2, 4, {1, false}}, {3, 1, 3, {1, true}},
    };
    for (const auto& c : cases) {
        for (int trial = 0; trial < 8; ++trial) {
            const std::vector<Rgb> tiles = RandomColours(random, c.tiles);
            const std::vector<Rgb> cells = RandomColours(random, c.columns * c.rows);
            Workspace ws = LimitsWorkspace(tiles, cells, c.columns);
            ws.Prefs.Limits = c.limits;
            const std::string name = std::to_string(c.columns) + "x" + std::to_string(c.rows) +
                                     " from " + std::to_string(c.tiles) + " max " +
                                     std::to_string(c.limits.MaxUses) +
                                     (c.limits.UseAll ? " all" : "");
            UsageBounds bounds;
            const Status fits = UsageBoundsFor(c.limits, c.columns * c.rows, c.tiles, bounds);
            const Status placed = PlaceAllCells(ws);
            // The placement must refuse exactly when the bounds refuse, and with the same message.
            ASSERT_EQ(placed.ok(), fits.ok()) << name;
            if (!placed.ok()) {
                EXPECT_EQ(placed.message(), fits.message()) << name;
                continue;
            }
            const std::vector<int> uses = UsesOf(ws);
            for (int k = 1; k <= c.tiles; ++k) {
                EXPECT_GE(uses[k], bounds.MinUses) << name << " tile " << k;
                EXPECT_LE(uses[k], bounds.MaxUses) << name << " tile " << k;
            }
            int64_t total = 0;
            for (size_t i = 0; i < cells.size(); ++i) {
                const int32_t tile = ws.Engine.PlacementGrid[i];
                // Every cell holds a tile. The tile number is 1-based, hence tiles[tile - 1].
                ASSERT_GE(tile, 1) << name;
                total += ColourDifference(FlatSignature(cells[i]), FlatSignature(tiles[tile - 1]));
                // The cell list is 1-based and in grid order.
                EXPECT_EQ(ws.Engine.CellList[i + 1].Tile, tile) << name;
                EXPECT_EQ(ws.Engine.CellList[i + 1].Cell, static_cast<int>(i) + 1) << name;
            }
            // The optimum, raised at most by the moves that keep copies apart.
            const int64_t optimum = *BruteForceCost(FullProblem(tiles, cells, bounds));
            EXPECT_GE(total, optimum) << name;
            // The spread moves may add at most kSpreadAllowancePercent of the optimum, with
            // integer division.
            EXPECT_LE(total, optimum + optimum * kSpreadAllowancePercent / 100) << name;
        }
    }
}

// The first placement has no limits. A maximum of 1 for 3 cells from 2 tiles is then refused with
// 2 (3/2 rounded up), and the earlier grid must stay as it was.
TEST(PlaceWithinLimits, RefusalChangesNothing) {
    LoadDefaultEnglish();
    Workspace ws = LimitsWorkspace({{10, 10, 10}, {200, 200, 200}},
                                   {{0, 0, 0}, {9, 9, 9}, {250, 250, 250}}, 3);
    ASSERT_TRUE(PlaceAllCells(ws).ok());
    const std::vector<int32_t> before = ws.Engine.PlacementGrid;
    ws.Prefs.Limits = {1, false};
    const Status refused = PlaceAllCells(ws);
    EXPECT_EQ(refused.kind(), ErrorKind::TooLarge);
    ASSERT_EQ(refused.notices().size(), 1u);
    EXPECT_TRUE(NoticeText(refused.notices()[0]).ends_with(" 2.")) << refused.message();
    EXPECT_EQ(ws.Engine.PlacementGrid, before);
}

// Many cells of a few colours against a library whose best tile for all of them is one tile:
// the fall-back tiles let every limit be met although each cell's candidates are few.
TEST(PlaceWithinLimits, LimitsMetBeyondTheCandidates) {
    // 40 grey tiles run from 0 to 234 in steps of 6, so tile 1 is black and is the best tile for
    // all 120 black cells. 120 cells from 40 tiles need at least 3 uses each, which is where the 3
    // used below for an unset maximum comes from.
    std::vector<Rgb> tiles;
    for (int k = 0; k < 40; ++k)
        tiles.push_back({static_cast<uint8_t>(k * 6), static_cast<uint8_t>(k * 6),
                         static_cast<uint8_t>(k * 6)});
    const std::vector<Rgb> cells(120, Rgb{0, 0, 0});
    for (const UsageLimits limits :
         {UsageLimits{3, false}, UsageLimits{0, true}, UsageLimits{4, true}}) {
        Workspace ws = LimitsWorkspace(tiles, cells, 12);
        ws.Prefs.Limits = limits;
        ASSERT_TRUE(PlaceAllCells(ws).ok());
        const std::vector<int> uses = UsesOf(ws);
        for (int k = 1; k <= 40; ++k) {
            EXPECT_LE(uses[k], limits.MaxUses > 0 ? limits.MaxUses : 3) << k;
            if (limits.UseAll) {
                EXPECT_GE(uses[k], 1) << k;
            }
        }
        // The darkest tiles are used up first.
        EXPECT_EQ(uses[1], limits.MaxUses > 0 ? limits.MaxUses : 3);
    }
}

// Copies of the few tiles that fill a grid of like cells stand apart, more than the cells' order
// alone would give.
TEST(PlaceWithinLimits, CopiesAreKeptApart) {
    // 36 cells from 4 equal tiles with UseAll and a maximum of 9 force exactly 9 uses per tile.
    // inBlocks is the layout that gives each tile 9 consecutive cells in cell order. The placed
    // grid must have fewer than a quarter of its close pairs at distance 1.
    const std::vector<Rgb> tiles(4, Rgb{100, 100, 100});
    Workspace ws = LimitsWorkspace(tiles, std::vector<Rgb>(36, Rgb{90, 90, 90}), 6);
    ws.Prefs.Limits = {9, true};
    ws.DistanceBar.Position = 1;
    ASSERT_TRUE(PlaceAllCells(ws).ok());
    const std::vector<int> uses = UsesOf(ws);
    EXPECT_EQ(uses, (std::vector<int>{0, 9, 9, 9, 9}));
    std::vector<int32_t> inBlocks;
    for (int cell = 0; cell < 36; ++cell)
        inBlocks.push_back(cell / 9 + 1);
    EXPECT_LT(CountClosePairs(ws.Engine.PlacementGrid, {6, 6}, 1),
              CountClosePairs(inBlocks, {6, 6}, 1) / 4);
}

// A stop pressed while the placement runs aside ends it at once: nothing of it is kept, every
// cell stays empty.
TEST(PlaceWithinLimits, AStopEndsThePlacementAtOnce) {
    // A full placement is made first, so the test can show that a stopped placement does not keep
    // it either. The front end's pump sets the stop flag, and a stopped run still returns ok.
    std::mt19937 random(3);
    const std::vector<Rgb> tiles = RandomColours(random, 5);
    const std::vector<Rgb> cells = RandomColours(random, 20);
    Workspace ws = LimitsWorkspace(tiles, cells, 5);
    ws.Prefs.Limits = {4, true};
    ASSERT_TRUE(PlaceAllCells(ws).ok());  // a placement of before
    ASSERT_EQ(std::count(ws.Engine.PlacementGrid.begin(), ws.Engine.PlacementGrid.end(), 0), 0);
    testing::ScriptedFrontEnd frontEnd(ws);
    frontEnd.OnPump = [&] { ws.AbortRequested = true; };
    ASSERT_TRUE(PlaceAllCells(ws).ok());
    EXPECT_EQ(frontEnd.Pumps, 1);
    EXPECT_EQ(ws.Engine.PlacementGrid, std::vector<int32_t>(20, 0));
    for (const PlacedCell& cell : ws.Engine.CellList)
        EXPECT_EQ(cell.Tile, 0);
}

// The progress values a placement reports.
class ProgressFrontEnd : public testing::ScriptedFrontEnd {
  public:
    using ScriptedFrontEnd::ScriptedFrontEnd;
    // Records each reported position, so the test can see how far the bar got before the stop.
    void SetProgress(int64_t position) override { Positions.push_back(position); }
    std::vector<int64_t> Positions;
};

// On a large grid the ranking of every cell's candidates takes a while: it runs aside too, so
// messages run and the progress bar moves meanwhile, and a stop is seen before it has ended.
TEST(PlaceWithinLimits, AStopIsSeenWhileTheCandidatesAreRanked) {
    // 300 x 200 = 60000 cells against 7500 tiles makes the ranking long. The workspace is built
    // for a single cell and then resized, because the cells' features come from the measures
    // handed over directly.
    std::mt19937 random(4);
    const int columns = 300, rows = 200, cellCount = columns * rows;
    Workspace ws = LimitsWorkspace(RandomColours(random, 7500), RandomColours(random, 1), 1);
    ws.GridColumns = columns;
    ws.GridRows = rows;
    ws.Prefs.Limits = {0, true};
    std::vector<BlockMeasure> measures(static_cast<size_t>(cellCount));
    for (BlockMeasure& measure : measures)
        measure.Features = FlatSignature(RandomColours(random, 1)[0]);
    ProgressFrontEnd frontEnd(ws);
    frontEnd.OnPump = [&] { ws.AbortRequested = true; };
    ASSERT_TRUE(PlaceMeasuredCells(ws, std::move(measures), PlacementRule::Normal).ok());
    EXPECT_EQ(frontEnd.Pumps, 1);
    // Half the bar is the ranking: the stop came before it was full.
    ASSERT_EQ(frontEnd.Positions.size(), 1u);
    // The one reported position is below 30000, half of the 60000 cells, so the stop was seen
    // during the ranking.
    EXPECT_LT(frontEnd.Positions[0], cellCount / 2);
    EXPECT_EQ(ws.Engine.PlacementGrid, std::vector<int32_t>(static_cast<size_t>(cellCount), 0));
}

// 12 cells from 6 tiles with a maximum of 1 would be refused, since 6 < 12. Under the Xtra rule
// both workspaces still place, and they place alike. Once the limits are cleared, the normal rule
// also matches the plain workspace.
TEST(PlaceWithinLimits, XtraRuleAndNoLimitsPlaceAsBefore) {
    std::mt19937 random(7);
    const std::vector<Rgb> tiles = RandomColours(random, 6);
    const std::vector<Rgb> cells = RandomColours(random, 12);
    Workspace plain = LimitsWorkspace(tiles, cells, 4);
    Workspace limited = LimitsWorkspace(tiles, cells, 4);
    limited.Prefs.Limits = {1, false};  // would refuse 12 cells from 6 tiles
    for (Workspace* ws : {&plain, &limited}) {
        // The same seed in both workspaces makes their random choices match, so any difference
        // would come from the limits.
        ws->Rng.Seed(5);
        ASSERT_TRUE(PlaceAllCells(*ws, ws->SourceOverlay, PlacementRule::Xtra).ok());
    }
    EXPECT_EQ(limited.Engine.PlacementGrid, plain.Engine.PlacementGrid);
    limited.Prefs.Limits = {};
    for (Workspace* ws : {&plain, &limited}) {
        ws->Rng.Seed(9);
        ASSERT_TRUE(PlaceAllCells(*ws).ok());
    }
    EXPECT_EQ(limited.Engine.PlacementGrid, plain.Engine.PlacementGrid);
}

}  // namespace
}  // namespace tz
