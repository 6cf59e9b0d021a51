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

// The block means of one channel each, accumulated sample by sample in single precision:
// s := s + v / n, the step in double precision and the result stored back as a float.
struct BlockMeans {
    float Red = 0, Green = 0, Blue = 0;
};

BlockMeans MeasureBlock(const PictureRegion& region, int left, int top, int width, int height) {
    BlockMeans means;
    if (width <= 0 || height <= 0) return means;  // no samples: the means stay 0
    const int stepX = SamplingStep(width), stepY = SamplingStep(height);
    const int samples = ((width - 1) / stepX + 1) * ((height - 1) / stepY + 1);
    const std::array<double, 256>& share = SampleShares(samples);
    const Picture& picture = *region.Source;
    for (int y = 0; y < height; y += stepY) {
        const int py = top + y;
        const bool rowInside = py >= 0 && py < picture.Height();
        for (int x = 0; x < width; x += stepX) {
            const int px = left + x;
            uint8_t blue = 0, green = 0, red = 0;  // outside the picture: black
            if (rowInside && px >= 0 && px < picture.Width()) {
                const uint8_t* pixel = picture.Pixel(px, py);
                blue = pixel[0];
                green = pixel[1];
                red = pixel[2];
            }
            means.Red = static_cast<float>(means.Red + share[red]);
            means.Green = static_cast<float>(means.Green + share[green]);
            means.Blue = static_cast<float>(means.Blue + share[blue]);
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
    float sumRed = 0, sumGreen = 0, sumBlue = 0;
    int64_t tileKey = 0;
    for (int bx = 1; bx <= kBlocks; ++bx) {
        for (int by = 1; by <= kBlocks; ++by) {
            const BlockMeans m =
                MeasureBlock(region, region.X + (bx - 1) * blockWidth,
                             region.Y + (by - 1) * blockHeight, blockWidth, blockHeight);
            measure.Features.Values[BlockSignature::Index(bx, by, 0)] = RoundedChannel(m.Red);
            measure.Features.Values[BlockSignature::Index(bx, by, 1)] = RoundedChannel(m.Green);
            measure.Features.Values[BlockSignature::Index(bx, by, 2)] = RoundedChannel(m.Blue);
            tileKey += Round(static_cast<double>(m.Red) * 100.0);
            sumRed += m.Red;
            sumGreen += m.Green;
            sumBlue += m.Blue;
        }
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
