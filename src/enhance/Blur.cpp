#include "enhance/Blur.h"

#include <cstddef>
#include <cstdint>

namespace tz {
namespace {

constexpr int kChannels = 3;

// One pixel's channels from four neighbour pixels.
inline void MeanOfFour(const uint8_t* a, const uint8_t* b, const uint8_t* c, const uint8_t* d,
                       uint8_t* out) {
    for (int ch = 0; ch < kChannels; ++ch)
        out[ch] = static_cast<uint8_t>((a[ch] + b[ch] + c[ch] + d[ch]) >> 2);
}

// A row whose up-row or down-row is itself (row 0, the last row): pixel by pixel, reading the
// row as it is being written, so the left neighbour is already new and the right one still old.
void BlurSelfReferencingRow(uint8_t* row, const uint8_t* up, const uint8_t* down, int width) {
    for (int x = 0; x < width; ++x) {
        const size_t left = static_cast<size_t>(x > 0 ? x - 1 : x) * kChannels;
        const size_t right = static_cast<size_t>(x + 1 < width ? x + 1 : x) * kChannels;
        uint8_t mean[kChannels];  // the four reads come before the write, as in one step
        MeanOfFour(up + left, up + right, down + left, down + right, mean);
        for (int ch = 0; ch < kChannels; ++ch)
            row[static_cast<size_t>(x) * kChannels + ch] = mean[ch];
    }
}

// A row between two other rows: it reads only those, so its pixels do not depend on each other
// and the inner loop runs on whole vectors.
void BlurMiddleRow(uint8_t* __restrict row, const uint8_t* __restrict up,
                   const uint8_t* __restrict down, int width) {
    const size_t bytes = static_cast<size_t>(width) * kChannels;
    if (width == 1) {
        MeanOfFour(up, up, down, down, row);
        return;
    }
    MeanOfFour(up, up + kChannels, down, down + kChannels, row);  // column 0: left is itself
    for (size_t i = kChannels; i + kChannels < bytes; ++i) {
        row[i] = static_cast<uint8_t>(
            (up[i - kChannels] + up[i + kChannels] + down[i - kChannels] + down[i + kChannels]) >>
            2);
    }
    const size_t last = bytes - kChannels;  // last column: right is itself
    MeanOfFour(up + last - kChannels, up + last, down + last - kChannels, down + last, row + last);
}

void BlurPass(Picture& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    const int last = height - 1;
    BlurSelfReferencingRow(picture.Row(0), picture.Row(0), picture.Row(last > 0 ? 1 : 0), width);
    for (int y = 1; y < last; ++y)
        BlurMiddleRow(picture.Row(y), picture.Row(y - 1), picture.Row(y + 1), width);
    if (last > 0)
        BlurSelfReferencingRow(picture.Row(last), picture.Row(last - 1), picture.Row(last), width);
}

}  // namespace

void BlurPasses(Picture& picture, int count) {
    if (picture.Empty() || picture.Format() != PixelFormat::Bgr24) return;
    for (int pass = 0; pass <= count; ++pass)
        BlurPass(picture);
}

}  // namespace tz
