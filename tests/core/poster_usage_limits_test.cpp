// Posters within tile usage limits: the limits held exactly in the poster's own placement, and
// the refusals that come before anything is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/TileAnalysis.h"
#include "engine/UsageLimits.h"
#include "engine_fixtures.h"
#include "lang/NoticeText.h"
#include "poster/PosterLimits.h"
#include "poster/PosterPlacement.h"
#include "poster/RenderPoster.h"
#include "render_support.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::EnglishTexts;
using testing::ScriptedFrontEnd;
using testing::TempFolder;

constexpr int kTiles = 30;

// A dark 160 x 120 picture, a little lighter to the right, and an analysed library of 30 flat
// greys from black to light: left alone, the few darkest tiles would take every cell.
void PrepareDarkPoster(Workspace& ws) {
    ws.Rng.Seed(3);
    ws.SourcePicture = testing::FlatPicture(160, 120, {0, 0, 0});
    for (int x = 0; x < 160; ++x)
        testing::PaintRect(ws.SourcePicture, x, 0, 1, 120,
                           {static_cast<uint8_t>(x / 4), static_cast<uint8_t>(x / 4),
                            static_cast<uint8_t>(x / 5)});
    ws.SourceWidth = 160;
    ws.SourceHeight = 120;
    testing::InstallFlatLibrary(ws, 32, kTiles, [](int k) {
        const auto grey = static_cast<uint8_t>((k - 1) * 8);
        return testing::Rgb{grey, grey, grey};
    });
    ASSERT_TRUE(AnalyzeLib(ws).ok());
}

// Uses of tiles 1..kTiles in the placement; uses[0] counts cells left empty.
std::vector<int> UsesOf(const std::vector<int32_t>& placement) {
    std::vector<int> uses(kTiles + 1, 0);
    for (const int32_t tile : placement)
        ++uses[tile];
    return uses;
}

TEST(PosterUsageLimits, HeldExactlyInThePostersPlacement) {
    EnglishTexts texts;
    const struct {
        int Columns, Tile;
        int64_t MeasureBandPixels;  // 1: the cells measured a grid row at a time
        UsageLimits Limits;
    } cases[] = {
        {20, 8, 1, {10, false}},        // 20 x 15 = 300 cells: every tile exactly 10 times
        {20, 16, 16 << 20, {0, true}},  // the smallest maximum that uses every tile: 10
        {33, 8, 1, {40, true}},         // 33 x 25 cells, at least once and at most 40 times
        {5, 32, 1, {0, true}},          // 5 x 4 cells, fewer than tiles: all different
    };
    for (const auto& c : cases) {
        Workspace ws;
        ScriptedFrontEnd frontEnd(ws);
        PrepareDarkPoster(ws);
        PosterJob job{PosterGridOfColumns(160, 120, c.Columns), c.Tile};
        job.MeasureBandPixels = c.MeasureBandPixels;
        const int64_t cells = int64_t{job.Grid.Columns} * job.Grid.Rows;
        const std::string name = std::to_string(c.Columns) + " columns, max " +
                                 std::to_string(c.Limits.MaxUses) + (c.Limits.UseAll ? " all" : "");
        UsageBounds bounds;
        ASSERT_TRUE(UsageBoundsFor(c.Limits, cells, kTiles, bounds).ok()) << name;

        ASSERT_TRUE(PlacePosterTiles(ws, job).ok()) << name;
        const std::vector<int> free = UsesOf(ws.Engine.PlacementGrid);
        EXPECT_GT(*std::max_element(free.begin() + 1, free.end()), bounds.MaxUses)
            << name << ": without limits the case shows nothing";

        ws.Prefs.Limits = c.Limits;
        ASSERT_TRUE(PlacePosterTiles(ws, job).ok()) << name;
        ASSERT_EQ(ws.Engine.PlacementGrid.size(), static_cast<size_t>(cells)) << name;
        const std::vector<int> uses = UsesOf(ws.Engine.PlacementGrid);
        EXPECT_EQ(uses[0], 0) << name << ": cells left empty";
        for (int k = 1; k <= kTiles; ++k) {
            EXPECT_GE(uses[k], bounds.MinUses) << name << " tile " << k;
            EXPECT_LE(uses[k], bounds.MaxUses) << name << " tile " << k;
        }
    }
}

// The failure's message and what it tells the user, one line each.
std::string MessageAndNotices(const Status& status) {
    std::string text = status.message();
    for (const Notice& notice : status.notices()) {
        text += '\n';
        text += NoticeText(notice);
    }
    return text;
}

TEST(PosterUsageLimits, RefusedBeforeAnythingIsMade) {
    EnglishTexts texts;
    const int32_t mostRows = static_cast<int32_t>(kMostLimitedPosterCells / 1000);
    const struct {
        GridSize Grid;
        UsageLimits Limits;
        bool Refused;
        const char* MessagePart;
    } cases[] = {
        {{1000, mostRows + 1}, {}, false, ""},  // without limits any grid
        {{1000, mostRows}, {1'000'000, false}, false, ""},
        {{1000, mostRows + 1}, {1'000'000, false}, true, "cells; with tile usage limits at most"},
        {{mostRows + 1, 1000}, {0, true}, true, "cells; with tile usage limits at most"},
        {{20, 15}, {9, false}, true, "The smallest maximum use per tile that works is 10."},
        {{20, 15}, {10, false}, false, ""},
        {{20, 15}, {9, true}, true, "is 10."},
    };
    for (const auto& c : cases) {
        const Status status = CheckPosterUsageLimits({c.Grid, 8}, c.Limits, kTiles);
        const std::string name = std::to_string(c.Grid.Columns) + "x" +
                                 std::to_string(c.Grid.Rows) + ": " + MessageAndNotices(status);
        EXPECT_EQ(status.kind(), c.Refused ? ErrorKind::TooLarge : ErrorKind::None) << name;
        EXPECT_NE(MessageAndNotices(status).find(c.MessagePart), std::string::npos) << name;
    }

    // RenderPoster refuses before the Logbook, the placement or the folder see anything.
    TempFolder folder;
    Workspace ws;
    ScriptedFrontEnd frontEnd(ws);
    PrepareDarkPoster(ws);
    ws.Prefs.Limits = {9, false};
    ws.Engine.PlacementGrid = {7};
    const std::vector<std::string> logged = ws.Log.Lines();
    const std::string file = folder.File("refused.png");
    const Status made = RenderPoster(ws, {PosterGridOfColumns(160, 120, 20), 8}, {file, 85});
    EXPECT_EQ(made.kind(), ErrorKind::TooLarge);
    EXPECT_NE(MessageAndNotices(made).find("is 10."), std::string::npos) << made.message();
    EXPECT_EQ(ws.Log.Lines(), logged);
    EXPECT_EQ(ws.Engine.PlacementGrid, std::vector<int32_t>{7});
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(file).parent_path()));
}

}  // namespace
}  // namespace tz
