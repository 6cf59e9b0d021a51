// Resampling of 100-megapixel pictures. "Mpix/s" counts the pixels of the larger picture (the
// target when enlarging, the source when shrinking) per second of wall-clock time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "base/Picture.h"
#include "resample/Resample.h"

namespace {

// A picture with detail everywhere, so no filter meets long flat runs.
tz::Picture PatternPicture(int width, int height) {
    tz::Picture picture(width, height);
    uint32_t state = 12345;
    uint8_t* bytes = picture.Data();
    // A linear congruential generator with a fixed seed, so every run gets the same pixels. Only
    // the top byte is kept, because the low bits of this kind of generator repeat quickly.
    for (size_t i = 0; i < picture.ByteSize(); ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<uint8_t>(state >> 24);
    }
    return picture;
}

const tz::Picture& SmallSource() {
    // Static, so it is made once on first use, outside any timed loop, and shared by all five
    // filters.
    static const tz::Picture picture = PatternPicture(2500, 2000);
    return picture;
}

const tz::Picture& LargeSource() {
    static const tz::Picture picture = PatternPicture(10000, 10000);
    return picture;
}

void Resample(benchmark::State& state, const tz::Picture& source, int width, int height,
              tz::ResampleFilter filter) {
    // Allocated once, so the loop times only the resampling into the existing target.
    tz::Picture target(width, height);
    for (auto _ : state) {
        tz::ResampleInto(source, target, width, height, filter);
        benchmark::DoNotOptimize(target.Data());
        // Makes the compiler treat the target's writes as visible, so the work cannot be dropped.
        benchmark::ClobberMemory();
    }
    // Doubles keep the products exact. When enlarging, 11547 x 8660 = 99,997,020 beats 5,000,000.
    // When shrinking, the 100,000,000 source pixels beat 1,000,000.
    const double larger = std::max(static_cast<double>(width) * height,
                                   static_cast<double>(source.Width()) * source.Height());
    state.counters["Mpix/s"] = benchmark::Counter(
        larger * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void Enlarge(benchmark::State& state, tz::ResampleFilter filter) {
    // 2500 x 2000 goes to 11547 x 8660: about 4.62 times across but 4.33 down, since the aspect
    // ratios differ.
    Resample(state, SmallSource(), 11547, 8660, filter);
}

void Shrink(benchmark::State& state, tz::ResampleFilter filter) {
    // A tenfold reduction each way.
    Resample(state, LargeSource(), 1000, 1000, filter);
}

// The filter token serves as both the benchmark's label and the enum member, giving names such as
// Enlarge/Bell.
#define TZ_RESAMPLE_BENCHMARK(function, filter)                     \
    BENCHMARK_CAPTURE(function, filter, tz::ResampleFilter::filter) \
        ->Unit(benchmark::kMillisecond)                             \
        ->UseRealTime()

// Each of the five filters is timed once for enlarging and once for shrinking, ten benchmarks in
// all.
TZ_RESAMPLE_BENCHMARK(Enlarge, None);
TZ_RESAMPLE_BENCHMARK(Enlarge, FastLinear);
TZ_RESAMPLE_BENCHMARK(Enlarge, Linear);
TZ_RESAMPLE_BENCHMARK(Enlarge, Bell);
TZ_RESAMPLE_BENCHMARK(Enlarge, Bicubic);
TZ_RESAMPLE_BENCHMARK(Shrink, None);
TZ_RESAMPLE_BENCHMARK(Shrink, FastLinear);
TZ_RESAMPLE_BENCHMARK(Shrink, Linear);
TZ_RESAMPLE_BENCHMARK(Shrink, Bell);
TZ_RESAMPLE_BENCHMARK(Shrink, Bicubic);

}  // namespace
