// The colour match's heavy parts: the hue plot of a large grid (one dot and 49 marks a cell) and
// the comparison of two YCbCr plots.
#include <benchmark/benchmark.h>

#include "base/Picture.h"
#include "base/Raster.h"
#include "match/HuePlot.h"
#include "match/YuvPlot.h"

namespace tz {
namespace {

// A grid picture whose cells run through many colours.
Picture ColourfulGrid(int columns, int rows) {
    Picture grid(columns, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            SetPixelColour(grid, x, y,
                           Colour{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5),
                                  static_cast<uint8_t>((x + y) * 3)});
    return grid;
}

void BM_HuePlotOfGrid(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    const Picture grid = ColourfulGrid(columns, columns * 3 / 4);
    Picture plot;
    HueHistogram histogram;
    for (auto _ : state) {
        DrawHuePlot(grid, 179, plot, histogram);
        benchmark::DoNotOptimize(plot.Data());
    }
    state.SetItemsProcessed(state.iterations() * grid.Width() * grid.Height());
}
BENCHMARK(BM_HuePlotOfGrid)->Arg(100)->Arg(400)->Arg(1200)->Unit(benchmark::kMillisecond);

void BM_CompareYuvPlots(benchmark::State& state) {
    Workspace ws;
    ws.TileColourMap = ColourfulGrid(87, 87);  // 7500 tiles
    Picture source, library;
    CreateLibraryYUV32(ws, PlotSize{358, 238}, source);
    ws.TileColourMap = ColourfulGrid(40, 40);
    CreateLibraryYUV32(ws, PlotSize{358, 238}, library);
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareYUV32(source, library));
}
BENCHMARK(BM_CompareYuvPlots);

}  // namespace
}  // namespace tz
