// One frame of the main viewer over a 100-megapixel mosaic: the base picture and all three
// layers visible (the "Enhanced picture" view with the grid), at the zoom bar's positions. The
// frame is drawn from the reduced copies the viewer keeps for zooms of 50% and below.
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <vector>

#include "viewer/ViewerFrame.h"

namespace {

constexpr int kMosaicWidth = 11547;  // 11547 x 8660 = 100.0 million pixels
constexpr int kMosaicHeight = 8660;

// The base picture and the three layers' bitmaps at one reduction.
struct Level {
    tz::Picture Base;
    std::array<tz::Picture, 3> Layers;  // mosaic, grid, overlay
};

Level MakeFullLevel() {
    Level level;
    level.Base.SetSize(kMosaicWidth, kMosaicHeight);
    level.Base.Fill(40, 80, 120);
    for (tz::Picture& layer : level.Layers)
        layer.SetSize(kMosaicWidth, kMosaicHeight, tz::PixelFormat::Bgra32);
    level.Layers[0].Fill(10, 200, 30, 255);
    level.Layers[1].Fill(0, 0, 0, 0);
    for (int y = 36; y < kMosaicHeight; y += 36)
        for (int x = 36; x < kMosaicWidth; x += 36)
            level.Layers[1].Pixel(x, y)[3] = 255;
    level.Layers[2].Fill(200, 100, 50, 255);
    return level;
}

const Level& LevelFor(int factor) {
    static std::map<int, Level> levels;
    if (levels.empty()) {
        levels[1] = MakeFullLevel();
        for (int f : {2, 4}) {
            Level reduced;
            reduced.Base = tz::ReducedCopy(levels[1].Base, f);
            for (size_t i = 0; i < 3; ++i)
                reduced.Layers[i] = tz::ReducedCopy(levels[1].Layers[i], f);
            levels[f] = std::move(reduced);
        }
    }
    return levels.at(factor);
}

// Arguments: zoom in percent, frame width, frame height.
void BM_ViewerFrame100Mpix(benchmark::State& state) {
    tz::ViewerFrame frame;
    frame.Scale = static_cast<double>(state.range(0)) / 100;
    frame.Width = static_cast<int>(state.range(1));
    frame.Height = static_cast<int>(state.range(2));
    frame.ScaledWidth = tz::ScaledExtent(kMosaicWidth, frame.Scale);
    frame.ScaledHeight = tz::ScaledExtent(kMosaicHeight, frame.Scale);
    frame.OriginX = frame.ScaledWidth / 3;  // somewhere in the middle
    frame.OriginY = frame.ScaledHeight / 3;
    const Level& level = LevelFor(tz::ReductionFactor(frame.Scale));
    const std::vector<tz::FrameLayer> layers = {{&level.Layers[0], false, 255},
                                                {&level.Layers[1], true, 205},
                                                {&level.Layers[2], true, 50}};
    std::vector<uint32_t> out(static_cast<size_t>(frame.Width) * frame.Height);
    for (auto _ : state) {
        tz::ComposeViewerFrame(level.Base, layers, frame, out.data(), frame.Width);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * frame.Width * frame.Height);
}
BENCHMARK(BM_ViewerFrame100Mpix)
    ->Args({25, 719, 591})
    ->Args({40, 719, 591})
    ->Args({100, 719, 591})
    ->Args({200, 719, 591})
    ->Args({25, 1626, 1000})
    ->Args({100, 1626, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
