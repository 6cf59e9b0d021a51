#include "engine/MeasureBlocks.h"

#include <algorithm>

#include "app/Rounding.h"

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
    const auto width = static_cast<unsigned>(picture.Width());
    const auto height = static_cast<unsigned>(picture.Height());
    for (int y = 0; y < blockHeight; y += stepY) {
        for (int x = 0; x < blockWidth; x += stepX) {
            for (int block = 0; block < kBlocks * kBlocks; ++block) {
                const int px = region.X + block / kBlocks * blockWidth + x;
                const int py = region.Y + block % kBlocks * blockHeight + y;
                uint8_t blue = 0, green = 0, red = 0;  // outside the picture: black
                if (static_cast<unsigned>(px) < width && static_cast<unsigned>(py) < height) {
                    const uint8_t* pixel = picture.Pixel(px, py);
                    blue = pixel[0];
                    green = pixel[1];
                    red = pixel[2];
                }
                means.Red[block] = static_cast<float>(means.Red[block] + share[red]);
                means.Green[block] = static_cast<float>(means.Green[block] + share[green]);
                means.Blue[block] = static_cast<float>(means.Blue[block] + share[blue]);
            }
        }
    }
    return means;
}

uint8_t RoundedChannel(double mean) {
    return static_cast<uint8_t>(std::clamp(Round(mean), 0, 255));
}

}  // namespace

BlockMeasure MeasureBlocks(const PictureRegion& region) {
    BlockMeasure measure;
    const int blockWidth = Round((region.Width - 3) / 3.0);
    const int blockHeight = Round((region.Height - 3) / 3.0);
    const BlockMeans means = MeasureAllBlocks(region, blockWidth, blockHeight);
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
