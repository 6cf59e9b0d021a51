// Cutting a 100-megapixel mosaic into poster pages on A4 at 600 dots per inch (4960 x 7016 device
// pixels, portrait), the bricks in bands as the printer gets them. "Mpix/s" counts the pixels of
// all bricks per second of wall-clock time.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/Picture.h"
#include "base/Status.h"
#include "print/CutPages.h"
#include "print/PageLayout.h"
#include "print/PrintOptions.h"
#include "print/PrintSource.h"

namespace {

const tz::Picture& Mosaic() {
    static const tz::Picture picture = [] {
        tz::Picture p(10000, 10000);
        uint32_t state = 12345;
        uint8_t* bytes = p.Data();
        for (size_t i = 0; i < p.ByteSize(); ++i) {
            state = state * 1664525u + 1013904223u;
            bytes[i] = static_cast<uint8_t>(state >> 24);
        }
        return p;
    }();
    return picture;
}

// scalePosition / 100 / 0.5 is the print scale: 50 prints at full size, 25 at half size.
void CutPoster(benchmark::State& state, tz::Placement placement, int scalePosition, int pages) {
    tz::PrintOptions options;
    options.Position = placement;
    options.ScaleBar = {1, 100, scalePosition};
    options.PagesAcross = options.PagesDown = pages;
    tz::PageLayout layout;
    if (!tz::LayoutPages(Mosaic().Width(), Mosaic().Height(), 4960, 7016, options, 0.5f, layout)) {
        state.SkipWithError("layout refused");
        return;
    }
    double pixels = 0;
    for (auto _ : state) {
        const tz::Status status =
            tz::CutPages(tz::PictureSource(Mosaic()), layout,
                         [&](const tz::Picture& band, int, const tz::PrintedPage&) {
                             benchmark::DoNotOptimize(band.Data());
                             pixels += static_cast<double>(band.Width()) * band.Height();
                             return tz::Status::Ok();
                         });
        if (!status) state.SkipWithError(status.message().c_str());
    }
    state.counters["Mpix/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(CutPoster, full_size_4x4, tz::Placement::PageFill, 50, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CutPoster, half_size_centred_4x4, tz::Placement::Center, 25, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CutPoster, full_size_20x20, tz::Placement::PageFill, 50, 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
