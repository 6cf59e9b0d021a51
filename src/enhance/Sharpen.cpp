/*
 * Applies a fixed 3 x 3 sharpening kernel from a source picture into a separate destination, with
 * rows shared out over OpenMP threads. SharpenInto checks the format, sharpens a copy when both
 * arguments are the same picture, sizes the destination, and hands each row with its clamped upper
 * and lower rows to SharpenRow. SharpenRow does the two border columns through SharpenPixel and
 * the inner bytes in one vectorisable loop.
 */
#include "enhance/Sharpen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace tz {
namespace {

constexpr int kChannels = 3;

// (41 x centre - 2 x neighbours) / 25 rounded to nearest, limited to 0..255.
inline uint8_t SharpenedValue(int centre, int neighbours) {
    const int scaled = 41 * centre - 2 * neighbours;
    // A flat area keeps its value: centre 100 with neighbours 800 gives 4100 - 1600 = 2500, and
    // 2512 / 25 = 100. Negative sums end up at 0 through the clamp.
    return static_cast<uint8_t>(std::clamp((scaled + 12) / 25, 0, 255));
}

// One pixel given the byte offsets of its left, own and right columns (the border repeated).
void SharpenPixel(const uint8_t* up, const uint8_t* row, const uint8_t* down, size_t left,
                  size_t centre, size_t right, uint8_t* out) {
    for (int ch = 0; ch < kChannels; ++ch) {
        const int neighbours = up[left + ch] + up[centre + ch] + up[right + ch] + row[left + ch] +
                               row[right + ch] + down[left + ch] + down[centre + ch] +
                               down[right + ch];
        out[centre + ch] = SharpenedValue(row[centre + ch], neighbours);
    }
}

void SharpenRow(const uint8_t* __restrict up, const uint8_t* __restrict row,
                const uint8_t* __restrict down, uint8_t* __restrict out, int width) {
    const size_t bytes = static_cast<size_t>(width) * kChannels;
    const size_t last = bytes - kChannels;
    // Column 0 is its own left neighbour; at width 1 it is its own right one as well.
    SharpenPixel(up, row, down, 0, 0, width > 1 ? kChannels : 0, out);
    // Working on bytes, i - 3 and i + 3 are the same channel of the left and right pixels; at
    // width 1 or 2 the loop does not run.
    for (size_t i = kChannels; i + kChannels < bytes; ++i) {
        const int neighbours = up[i - kChannels] + up[i] + up[i + kChannels] + row[i - kChannels] +
                               row[i + kChannels] + down[i - kChannels] + down[i] +
                               down[i + kChannels];
        out[i] = SharpenedValue(row[i], neighbours);
    }
    if (width > 1) SharpenPixel(up, row, down, last - kChannels, last, last, out);
}

}  // namespace

Status SharpenInto(const Picture& source, Picture& destination) {
    if (source.Format() != PixelFormat::Bgr24)
        return Status::Error(ErrorKind::InvalidArgument, "sharpening needs a 24-bit picture");
    try {
        // Reading and resizing the same picture at once would destroy the pixels being read; a
        // failed copy lands in the bad_alloc handler.
        if (&source == &destination) return SharpenInto(source.Clone(), destination);
        destination.SetSize(source.Width(), source.Height(), PixelFormat::Bgr24);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory for sharpening");
    }
    const int height = source.Height();
#pragma omp parallel for schedule(static)
    // Each row writes only its own destination row and reads only source, so the rows are
    // independent.
    for (int y = 0; y < height; ++y) {
        SharpenRow(source.Row(std::max(y - 1, 0)), source.Row(y),
                   source.Row(std::min(y + 1, height - 1)), destination.Row(y), source.Width());
    }
    return Status::Ok();
}

}  // namespace tz
