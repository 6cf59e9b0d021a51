#include "engine/MeasureBlocks.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "base/Rounding.h"

namespace tz {
namespace {

constexpr int kBlocks = BlockSignature::kBlocks;

// v / n for every 8-bit v, for the block's sample count n: the same quotients the running mean
// would divide out one by one, computed once.
const std::array<double, 256>& SampleShares(int n) {
    thread_local int tableCount = -1;
    thread_local std::array<double, 256> shares;
    if (tableCount != n) {
        for (int v = 0; v < 256; ++v)
            shares[v] = static_cast<double>(v) / n;
        tableCount = n;
    }
    return shares;
}

// The pixel at (px, py); outside the picture a black one.
const uint8_t* PixelOrBlack(const Picture& picture, int px, int py) {
    static constexpr uint8_t kBlack[4] = {};
    if (static_cast<unsigned>(px) < static_cast<unsigned>(picture.Width()) &&
        static_cast<unsigned>(py) < static_cast<unsigned>(picture.Height())) {
        return picture.Pixel(px, py);
    }
    return kBlack;
}

int SamplingStep(int blockSide) {
    return std::max(1, Round(blockSide / 8.0 + 0.5));
}

// The mean red, green and blue of each of the nine blocks (index (bx - 1) * 3 + (by - 1)), each
// accumulated sample by sample in single precision: s := s + v / n, the step in double
// precision and the result stored back as a float. The blocks are independent, so the nine are
// summed side by side, each in its own sample order, which lets their additions overlap.
struct BlockMeans {
    std::array<float, kBlocks * kBlocks> Red{}, Green{}, Blue{};
};

BlockMeans MeasureAllBlocks(const PictureRegion& region, int blockWidth, int blockHeight) {
    BlockMeans means;
    if (blockWidth <= 0 || blockHeight <= 0) return means;  // no samples: the means stay 0
    const int stepX = SamplingStep(blockWidth), stepY = SamplingStep(blockHeight);
    const int samples = ((blockWidth - 1) / stepX + 1) * ((blockHeight - 1) / stepY + 1);
    const std::array<double, 256>& share = SampleShares(samples);
    const Picture& picture = *region.Source;
    for (int y = 0; y < blockHeight; y += stepY) {
        for (int x = 0; x < blockWidth; x += stepX) {
            for (int block = 0; block < kBlocks * kBlocks; ++block) {
                const int px = region.X + block / kBlocks * blockWidth + x;
                const int py = region.Y + block % kBlocks * blockHeight + y;
                const uint8_t* pixel = PixelOrBlack(picture, px, py);
                const uint8_t blue = pixel[0], green = pixel[1], red = pixel[2];
                means.Red[block] = static_cast<float>(means.Red[block] + share[red]);
                means.Green[block] = static_cast<float>(means.Green[block] + share[green]);
                means.Blue[block] = static_cast<float>(means.Blue[block] + share[blue]);
            }
        }
    }
    return means;
}

#if defined(__x86_64__)
// One sample added to four running means: sums[lane] := float(sums[lane] + values[lane] / n).
// The quotient comes from the rounded reciprocal r = 1 / n by two fused multiply-adds,
// q := v r and then q + (v - q n) r, which is exactly the division's result for every byte v
// and every sample count a block can have (the tests check counts up to 10 000).
__attribute__((target("avx2,fma"))) inline __m128 AddShares(__m128 sums, __m256d count,
                                                            __m256d reciprocal, __m128i values) {
    const __m256d v = _mm256_cvtepi32_pd(values);
    const __m256d q = _mm256_mul_pd(v, reciprocal);
    const __m256d share = _mm256_fmadd_pd(_mm256_fnmadd_pd(q, count, v), reciprocal, q);
    return _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(sums), share));
}

// The blocks' sample positions, shared by the four regions.
struct SampleGrid {
    int BlockWidth, BlockHeight, StepX, StepY;

    // The last sampled column (row) of a region, from its left (top) edge.
    int LastX() const { return (kBlocks - 1) * BlockWidth + (BlockWidth - 1) / StepX * StepX; }
    int LastY() const { return (kBlocks - 1) * BlockHeight + (BlockHeight - 1) / StepY * StepY; }
};

// Whether the four regions' samples can be read four bytes at a time, each region's from
// `origin` (the first region's corner) plus its offset in `offsets`: a 24-bit picture, every
// sample inside it and not its very last pixel, whose fourth byte would lie past the pixels.
bool GatherableRegions(const PictureRegion* regions, const SampleGrid& grid, int32_t* offsets) {
    const Picture& picture = *regions[0].Source;
    if (picture.Format() != PixelFormat::Bgr24) return false;
    const int64_t rowBytes = static_cast<int64_t>(picture.RowBytes());
    const int64_t origin = regions[0].Y * rowBytes + int64_t{regions[0].X} * 3;
    for (int lane = 0; lane < 4; ++lane) {
        const PictureRegion& region = regions[lane];
        const int lastX = region.X + grid.LastX(), lastY = region.Y + grid.LastY();
        if (region.X < 0 || region.Y < 0 || lastX >= picture.Width() || lastY >= picture.Height() ||
            (lastX == picture.Width() - 1 && lastY == picture.Height() - 1)) {
            return false;
        }
        const int64_t offset = region.Y * rowBytes + int64_t{region.X} * 3 - origin;
        if (offset < INT32_MIN || offset > INT32_MAX - 4) return false;
        offsets[lane] = static_cast<int32_t>(offset);
    }
    return true;
}

// The blue, green and red of one sample of four regions (24-bit pixels, BGR).
struct FourSamples {
    __m128i Blue, Green, Red;
};

__attribute__((target("avx2,fma"))) inline FourSamples ReadFourSamples(const uint8_t* at,
                                                                       __m128i offsets) {
    const __m128i pixels = _mm_i32gather_epi32(reinterpret_cast<const int*>(at), offsets, 1);
    const __m128i byte = _mm_set1_epi32(0xFF);
    return {_mm_and_si128(pixels, byte), _mm_and_si128(_mm_srli_epi32(pixels, 8), byte),
            _mm_and_si128(_mm_srli_epi32(pixels, 16), byte)};
}

__attribute__((target("avx2,fma"))) inline FourSamples ReadFourSamplesChecked(
    const PictureRegion* regions, int dx, int dy) {
    alignas(16) int32_t b[4], g[4], r[4];
    for (int lane = 0; lane < 4; ++lane) {
        const uint8_t* pixel =
            PixelOrBlack(*regions[lane].Source, regions[lane].X + dx, regions[lane].Y + dy);
        b[lane] = pixel[0];
        g[lane] = pixel[1];
        r[lane] = pixel[2];
    }
    return {_mm_load_si128(reinterpret_cast<const __m128i*>(b)),
            _mm_load_si128(reinterpret_cast<const __m128i*>(g)),
            _mm_load_si128(reinterpret_cast<const __m128i*>(r))};
}

// MeasureAllBlocks of four regions of the same size, a region in each lane. Every lane adds its
// samples in the same order with the same roundings as the one-region loop: the float widened
// to double, the share (AddShares) added in double precision, the sum rounded back to float.
__attribute__((target("avx2,fma"))) void MeasureFourRegions(const PictureRegion* regions,
                                                            int blockWidth, int blockHeight,
                                                            BlockMeans* means) {
    if (blockWidth <= 0 || blockHeight <= 0) return;
    const SampleGrid grid{blockWidth, blockHeight, SamplingStep(blockWidth),
                          SamplingStep(blockHeight)};
    const int samples = ((blockWidth - 1) / grid.StepX + 1) * ((blockHeight - 1) / grid.StepY + 1);
    const __m256d count = _mm256_set1_pd(samples);
    const __m256d reciprocal = _mm256_set1_pd(1.0 / samples);
    const Picture& picture = *regions[0].Source;
    alignas(16) int32_t offsets[4] = {};
    const bool gather = GatherableRegions(regions, grid, offsets);
    const __m128i laneOffsets = _mm_load_si128(reinterpret_cast<const __m128i*>(offsets));
    const uint8_t* origin = gather ? picture.Pixel(regions[0].X, regions[0].Y) : nullptr;
    const size_t rowBytes = picture.RowBytes();
    __m128 red[kBlocks * kBlocks], green[kBlocks * kBlocks], blue[kBlocks * kBlocks];
    for (int block = 0; block < kBlocks * kBlocks; ++block)
        red[block] = green[block] = blue[block] = _mm_setzero_ps();
    for (int y = 0; y < blockHeight; y += grid.StepY) {
        for (int x = 0; x < blockWidth; x += grid.StepX) {
            for (int block = 0; block < kBlocks * kBlocks; ++block) {
                const int dx = block / kBlocks * blockWidth + x;
                const int dy = block % kBlocks * blockHeight + y;
                const FourSamples sample =
                    gather ? ReadFourSamples(origin + dy * rowBytes + size_t(dx) * 3, laneOffsets)
                           : ReadFourSamplesChecked(regions, dx, dy);
                red[block] = AddShares(red[block], count, reciprocal, sample.Red);
                green[block] = AddShares(green[block], count, reciprocal, sample.Green);
                blue[block] = AddShares(blue[block], count, reciprocal, sample.Blue);
            }
        }
    }
    for (int block = 0; block < kBlocks * kBlocks; ++block) {
        alignas(16) float lanes[3][4];
        _mm_store_ps(lanes[0], red[block]);
        _mm_store_ps(lanes[1], green[block]);
        _mm_store_ps(lanes[2], blue[block]);
        for (int lane = 0; lane < 4; ++lane) {
            means[lane].Red[block] = lanes[0][lane];
            means[lane].Green[block] = lanes[1][lane];
            means[lane].Blue[block] = lanes[2][lane];
        }
    }
}
#endif

uint8_t RoundedChannel(double mean) {
    return static_cast<uint8_t>(std::clamp(Round(mean), 0, 255));
}

int BlockSide(int regionSide) {
    return Round((regionSide - 3) / 3.0);
}

BlockMeasure MeasureFromMeans(const BlockMeans& means) {
    BlockMeasure measure;
    float sumRed = 0, sumGreen = 0, sumBlue = 0;
    int64_t tileKey = 0;
    for (int block = 0; block < kBlocks * kBlocks; ++block) {  // bx outer, by inner
        const int bx = block / kBlocks + 1, by = block % kBlocks + 1;
        const float red = means.Red[block], green = means.Green[block], blue = means.Blue[block];
        measure.Features.Values[BlockSignature::Index(bx, by, 0)] = RoundedChannel(red);
        measure.Features.Values[BlockSignature::Index(bx, by, 1)] = RoundedChannel(green);
        measure.Features.Values[BlockSignature::Index(bx, by, 2)] = RoundedChannel(blue);
        tileKey += Round(static_cast<double>(red) * 100.0);
        sumRed += red;
        sumGreen += green;
        sumBlue += blue;
    }
    measure.TileKey = Round(static_cast<double>(tileKey) / 9.0);
    measure.CellKey = Round(static_cast<double>(sumRed) / 9.0);
    measure.AverageRed = RoundedChannel(static_cast<double>(sumRed) / 9.0);
    measure.AverageGreen = RoundedChannel(static_cast<double>(sumGreen) / 9.0);
    measure.AverageBlue = RoundedChannel(static_cast<double>(sumBlue) / 9.0);
    return measure;
}

void MeasureRegionsOneByOne(std::span<const PictureRegion> regions, std::span<BlockMeasure> out) {
    for (size_t i = 0; i < regions.size(); ++i)
        out[i] = MeasureBlocks(regions[i]);
}

#if defined(__x86_64__)
void MeasureRegionsFourAtATime(std::span<const PictureRegion> regions,
                               std::span<BlockMeasure> out) {
    size_t i = 0;
    for (; i + 4 <= regions.size(); i += 4) {
        BlockMeans means[4];
        MeasureFourRegions(&regions[i], BlockSide(regions[i].Width), BlockSide(regions[i].Height),
                           means);
        for (int lane = 0; lane < 4; ++lane)
            out[i + lane] = MeasureFromMeans(means[lane]);
    }
    MeasureRegionsOneByOne(regions.subspan(i), out.subspan(i));
}
#endif

const KernelVariant<MeasureRegionsFunction> kMeasureRegionsVariants[] = {
    {"plain", 0, MeasureRegionsOneByOne},
#if defined(__x86_64__)
    {"avx2+fma", cpu::Avx2 | cpu::Fma, MeasureRegionsFourAtATime},
#endif
};

}  // namespace

BlockMeasure MeasureBlocks(const PictureRegion& region) {
    return MeasureFromMeans(
        MeasureAllBlocks(region, BlockSide(region.Width), BlockSide(region.Height)));
}

void MeasureRegions(std::span<const PictureRegion> regions, std::span<BlockMeasure> out) {
    static const MeasureRegionsFunction measure = BestVariant(kMeasureRegionsVariants);
    measure(regions, out);
}

std::vector<KernelVariant<MeasureRegionsFunction>> MeasureRegionsVariants() {
    return AllowedVariants(kMeasureRegionsVariants);
}

std::vector<BlockMeasure> MeasureGrid(const Picture& picture, int rows, int width, int height,
                                      int count) {
    std::vector<BlockMeasure> measures(static_cast<size_t>(std::max(count, 0)));
    MeasureGridRows(picture, 0, rows, rows, width, height, measures);
    return measures;
}

void MeasureGridRows(const Picture& band, int firstRow, int endRow, int rows, int width, int height,
                     std::span<BlockMeasure> measures) {
    const auto count = static_cast<int64_t>(measures.size());
#pragma omp parallel for schedule(dynamic, 1)
    for (int row = firstRow; row < endRow; ++row) {
        std::vector<PictureRegion> regions;
        const int top = (row - firstRow) * height;
        for (int column = 0; int64_t{column} * rows + row < count; ++column)
            regions.push_back({&band, column * width, top, width, height});
        std::vector<BlockMeasure> rowMeasures(regions.size());
        MeasureRegions(regions, rowMeasures);
        for (size_t column = 0; column < regions.size(); ++column)
            measures[column * rows + row] = rowMeasures[column];
    }
}

void StoreTileMeasure(const BlockMeasure& measure, int k, int x, int y, EngineTables& tables,
                      Picture& tileColourMap) {
    tables.TileFeatures[k] = measure.Features;
    tables.TileKeys[k] = measure.TileKey;
    tables.CellKey = measure.CellKey;
    if (x >= 0 && y >= 0 && x < tileColourMap.Width() && y < tileColourMap.Height()) {
        uint8_t* pixel = tileColourMap.Pixel(x, y);
        pixel[0] = measure.AverageBlue;
        pixel[1] = measure.AverageGreen;
        pixel[2] = measure.AverageRed;
    }
}

void StoreCellMeasure(const BlockMeasure& measure, EngineTables& tables) {
    tables.CellFeatures = measure.Features;
    tables.CellKey = measure.CellKey;
}

}  // namespace tz
