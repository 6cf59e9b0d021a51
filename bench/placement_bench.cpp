// Placement speed: 120 000 cells against a library of 7500 tiles at quality 99 (every cell
// compared with the whole library), and the kernels inside it.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/CandidateSelection.h"
#include "engine/ColourDifference.h"
#include "engine/MeasureBlocks.h"
#include "engine/Placement.h"
#include "engine/TileAnalysis.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

void PaintBlock(Picture& picture, int left, int top, int side, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
}

// 7500 tiles of 12 pixels, each of nine blocks of random colours around a random base colour.
void InstallLibrary(Workspace& ws, std::mt19937& random) {
    constexpr int kCount = 7500, kSide = 12, kSheetSide = 87;
    ws.TileSheet = Picture(kSheetSide * kSide, kSheetSide * kSide);
    ws.TileSheet.Fill(255, 255, 255);
    std::uniform_int_distribution<int> base(0, 255), spread(-40, 40);
    auto channel = [&](int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
    for (int k = 0; k < kCount; ++k) {
        const int left = k / kSheetSide * kSide, top = k % kSheetSide * kSide;
        const int r = base(random), g = base(random), b = base(random);
        for (int block = 0; block < 9; ++block) {
            PaintBlock(ws.TileSheet, left + block / 3 * 4, top + block % 3 * 4, 4,
                       channel(r + spread(random)), channel(g + spread(random)),
                       channel(b + spread(random)));
        }
    }
    ws.LibraryCount = kCount;
    ws.LibraryTileSize = kSide;
    AnalyzeLib(ws);
}

// A 400 x 300 grid of 24-pixel cells over a smooth picture with some noise.
void InstallSource(Workspace& ws, std::mt19937& random) {
    ws.TileWidth = ws.TileHeight = 24;
    ws.GridColumns = 400;
    ws.GridRows = 300;
    ws.SourceOverlay = Picture(400 * 24, 300 * 24);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < ws.SourceOverlay.Height(); y += 4) {
        for (int x = 0; x < ws.SourceOverlay.Width(); x += 4) {
            const int r = x * 255 / ws.SourceOverlay.Width() + noise(random);
            const int g = y * 255 / ws.SourceOverlay.Height() + noise(random);
            const int b = 128 + noise(random) * 4;
            PaintBlock(ws.SourceOverlay, x, y, 4, static_cast<uint8_t>(std::clamp(r, 0, 255)),
                       static_cast<uint8_t>(std::clamp(g, 0, 255)),
                       static_cast<uint8_t>(std::clamp(b, 0, 255)));
        }
    }
}

void BM_Place120000CellsAgainst7500Tiles(benchmark::State& state) {
    std::mt19937 random(1);
    Workspace ws;
    InstallLibrary(ws, random);
    InstallSource(ws, random);
    ws.QBar.Position = 99;
    ws.DistanceBar.Position = 5;
    ws.Prefs.Randomize = state.range(0) != 0;
    ws.Rng.Seed(1);
    for (auto _ : state) {
        if (!PlaceAllCells(ws).ok()) state.SkipWithError("placement refused");
    }
    state.counters["cells"] = 120000;
}
BENCHMARK(BM_Place120000CellsAgainst7500Tiles)
    ->ArgName("randomize")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()  // CPU: all threads together
    ->UseRealTime()
    ->Iterations(3);

// The same grid and library within tile usage limits (--max-uses N): at 16, 7500 tiles exactly
// fill the 120 000 cells, the tightest case. "total" is the least total colour difference found.
void BM_Place120000CellsWithMaxUses(benchmark::State& state) {
    std::mt19937 random(1);
    Workspace ws;
    InstallLibrary(ws, random);
    InstallSource(ws, random);
    ws.Prefs.Limits = {static_cast<int>(state.range(0)), false};
    for (auto _ : state) {
        if (!PlaceAllCells(ws).ok()) state.SkipWithError("placement refused");
    }
    double total = 0;
    for (int i = 0; i < 120000; ++i) {
        const BlockMeasure cell =
            MeasureBlocks({&ws.SourceOverlay, i / 300 * 24, i % 300 * 24, 24, 24});
        total +=
            ColourDifference(cell.Features, ws.Engine.TileFeatures[ws.Engine.PlacementGrid[i]]);
    }
    state.counters["total"] = total;
}
BENCHMARK(BM_Place120000CellsWithMaxUses)
    ->ArgName("max_uses")
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

void BM_ColourDifferences7500(benchmark::State& state) {
    std::mt19937 random(2);
    std::vector<BlockSignature> tiles(7500);
    for (auto& tile : tiles) {
        for (int i = 0; i < BlockSignature::kValues; ++i)
            tile.Values[i] = random() & 255;
    }
    BlockSignature cell;
    std::vector<uint16_t> differences(tiles.size());
    for (auto _ : state) {
        ColourDifferences(tiles, cell, differences);
        benchmark::DoNotOptimize(differences.data());
    }
}
BENCHMARK(BM_ColourDifferences7500);

// The cells of the default mosaic measured on all cores: a 99 x 74 grid of 36-pixel cells over
// a 3564 x 2664 picture of noise, read from memory rather than the caches as in a rendering.
void BM_MeasureCellsOfTheDefaultMosaic(benchmark::State& state) {
    Picture picture(99 * 36, 74 * 36);
    std::mt19937 random(4);
    for (int y = 0; y < picture.Height(); ++y) {
        for (size_t i = 0; i < picture.RowBytes(); ++i)
            picture.Row(y)[i] = static_cast<uint8_t>(random());
    }
    for (auto _ : state) {
        const std::vector<BlockMeasure> measures = MeasureGrid(picture, 74, 36, 36, 99 * 74);
        benchmark::DoNotOptimize(measures.data());
    }
}
BENCHMARK(BM_MeasureCellsOfTheDefaultMosaic)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 0: the candidate sort's order; 1: the key sort's (Xtra large). Argument 2 sorts the
// whole list with the key sort, as the Xtra large placement once did for every cell.
void BM_SelectBest10Of7500(benchmark::State& state) {
    std::mt19937 random(3);
    std::vector<uint16_t> differences(7500);
    for (auto& d : differences)
        d = static_cast<uint16_t>(300 + random() % 3000);
    SelectionScratch scratch;
    std::vector<int32_t> best;
    const auto order =
        state.range(0) == 0 ? CandidateOrder::CandidateSort : CandidateOrder::KeySort;
    for (auto _ : state) {
        if (state.range(0) == 2) {
            KeySortBestCandidates(differences, 10, best, scratch);
        } else {
            SelectBestCandidates(differences, 10, best, scratch, order);
        }
        benchmark::DoNotOptimize(best.data());
    }
}
BENCHMARK(BM_SelectBest10Of7500)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace tz
