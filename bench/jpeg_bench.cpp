// JPEG encoding and decoding speed in megapixels a second, on a 12-megapixel picture (36 MB).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "base/Picture.h"
#include "imageio/jpeg/JpegFile.h"

namespace tz {
namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Smooth gradients with some texture, so the encoder has realistic work.
const Picture& TestPicture() {
    // Built once, on the first call, by the lambda, and then shared by every benchmark. Each
    // benchmark first calls it before its timed loop, so making the 12 million pixels is never
    // timed.
    static const Picture picture = [] {
        Picture p(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            uint8_t* row = p.Row(y);
            for (int x = 0; x < kWidth; ++x, row += 3) {
                // The cast keeps only the low 8 bits, so this ramp wraps: at x = 3999, 249 plus up
                // to 15 goes past 255.
                row[0] = static_cast<uint8_t>(x / 16 + ((x * 7 + y * 13) & 15));
                row[1] = static_cast<uint8_t>(y / 12 + ((x ^ y) & 7));
                // The largest sum, (3999 + 2999) / 28 = 249, stays below 256, so this channel is a
                // plain diagonal ramp.
                row[2] = static_cast<uint8_t>((x + y) / 28);
            }
        }
        return p;
    }();
    return picture;
}

const std::vector<uint8_t>& EncodedPicture() {
    // Encodes once at quality 80 into a growing memory buffer. open_memstream sets data and size
    // only when the stream is flushed or closed, so fclose must come before the copy. The buffer
    // is the caller's to free.
    static const std::vector<uint8_t> bytes = [] {
        char* data = nullptr;
        size_t size = 0;
        std::FILE* file = open_memstream(&data, &size);
        WriteJpeg(TestPicture(), file, 80, {});
        std::fclose(file);
        std::vector<uint8_t> result(data, data + size);
        std::free(data);
        return result;
    }();
    return bytes;
}

void SetRate(benchmark::State& state) {
    // kIsRate divides by the elapsed time. For example, 10 iterations of 12 megapixels in 2 s give
    // 60 MP/s. The scaled decode is also counted at the full 12 megapixels.
    state.counters["MP/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                           benchmark::Counter::kIsRate);
}

void BM_JpegEncode(benchmark::State& state) {
    const Picture& picture = TestPicture();
    // Writing to /dev/null times only the encoder, with no disk writes.
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        const Status s = WriteJpeg(picture, sink, static_cast<int>(state.range(0)), {});
        if (!s) state.SkipWithError(s.message().c_str());
    }
    std::fclose(sink);
    SetRate(state);
}
// state.range(0) carries the JPEG quality, so each quality gets its own run.
BENCHMARK(BM_JpegEncode)->Arg(80)->Arg(95)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegDecode(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = EncodedPicture();
    // Declared outside the loop, so every decode after the first reuses the same Picture.
    Picture picture;
    for (auto _ : state) {
        const Status s = ReadJpeg(bytes, picture);
        if (!s) state.SkipWithError(s.message().c_str());
    }
    SetRate(state);
}
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// As when tiles are made from photos: decoded at 1/8 scale for a 256-pixel tile.
void BM_JpegDecodeScaled(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = EncodedPicture();
    Picture picture;
    for (auto _ : state) {
        const Status s = ReadJpeg(bytes, picture, 256);
        if (!s) state.SkipWithError(s.message().c_str());
    }
    SetRate(state);
}
BENCHMARK(BM_JpegDecodeScaled)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tz
