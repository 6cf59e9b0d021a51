// The enhancement steps on a 100-megapixel mosaic (278 x 278 tiles of 36 pixels, 10008 x 10008),
// one run each, in seconds of wall-clock time. Every benchmark makes and frees its own pictures,
// so at most one step's pictures are alive at a time (about 1.5 GB for the whole run, plus the
// anti-alias work file on disk).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/Picture.h"
#include "enhance/AntiAlias.h"
#include "enhance/AutoEnhance.h"
#include "enhance/BlendColorize.h"
#include "enhance/Blur.h"
#include "enhance/Sharpen.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kTile = 36;
constexpr int kCells = 278;
constexpr int kSide = kTile * kCells;

// Pixels with detail everywhere, different for every seed.
tz::Picture PatternPicture(int width, int height, uint32_t seed) {
    tz::Picture picture(width, height);
    uint32_t state = seed;
    uint8_t* bytes = picture.Data();
    for (size_t i = 0; i < picture.ByteSize(); ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<uint8_t>(state >> 24);
    }
    return picture;
}

void ReportPixels(benchmark::State& state) {
    state.counters["Mpix"] = static_cast<double>(kSide) * kSide / 1e6;
}

void AntiAlias(benchmark::State& state) {
    tz::Picture mosaic = PatternPicture(kSide, kSide, 1);
    for (auto _ : state) {
        if (!tz::AntiAliasPicture(mosaic, 2)) state.SkipWithError("anti-alias failed");
        benchmark::ClobberMemory();
    }
    ReportPixels(state);
}

void BlurThreePasses(benchmark::State& state) {
    tz::Picture source = PatternPicture(kSide, kSide, 2);
    for (auto _ : state) {
        tz::BlurPasses(source, 2);
        benchmark::ClobberMemory();
    }
    ReportPixels(state);
}

void BlendAndColorize(benchmark::State& state) {
    tz::Picture mosaic = PatternPicture(kSide, kSide, 3);
    const tz::Picture source = PatternPicture(kSide, kSide, 4);
    const tz::Picture grid = PatternPicture(kCells, kCells, 5);
    const bool noAbort = false;
    for (auto _ : state) {
        if (!tz::BlendAndColorize(mosaic, source, grid, kTile, kTile, {50, true, true}, noAbort))
            state.SkipWithError("blend failed");
        benchmark::ClobberMemory();
    }
    ReportPixels(state);
}

void Sharpen(benchmark::State& state) {
    const tz::Picture mosaic = PatternPicture(kSide, kSide, 6);
    tz::Picture sharpened(kSide, kSide);
    for (auto _ : state) {
        if (!tz::SharpenInto(mosaic, sharpened)) state.SkipWithError("sharpen failed");
        benchmark::ClobberMemory();
    }
    ReportPixels(state);
}

// The whole AutoEnhance with all five steps chosen, copies and Logbook included.
void AutoEnhanceAllSteps(benchmark::State& state) {
    tz::Workspace ws;
    ws.TileWidth = ws.TileHeight = kTile;
    ws.GridColumns = ws.GridRows = kCells;
    ws.MosaicPicture = PatternPicture(kSide, kSide, 7);
    ws.SourceOverlay = PatternPicture(kSide, kSide, 8);
    ws.GridPicture = PatternPicture(kCells, kCells, 9);
    ws.Prefs.AntiAlias = ws.Prefs.Blur = ws.Prefs.Blend = ws.Prefs.Colorize = ws.Prefs.Sharpen =
        true;
    for (auto _ : state) {
        if (!tz::AutoEnhance(ws, {}).Result) state.SkipWithError("enhancement failed");
        benchmark::ClobberMemory();
    }
    ReportPixels(state);
}

#define TZ_ENHANCE_BENCHMARK(function) \
    BENCHMARK(function)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime()

TZ_ENHANCE_BENCHMARK(AntiAlias);
TZ_ENHANCE_BENCHMARK(BlurThreePasses);
TZ_ENHANCE_BENCHMARK(BlendAndColorize);
TZ_ENHANCE_BENCHMARK(Sharpen);
TZ_ENHANCE_BENCHMARK(AutoEnhanceAllSteps);

}  // namespace
