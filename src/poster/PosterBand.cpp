/*
 * Holds a band of 24-bit rows split into separate 32-row Pictures and fills them in parallel from
 * PictureBands. Halves one band into another for the next pyramid level, and cuts tiles from a
 * band. Row(y) maps a band row to part y / 32, row y % 32. Rows() counts the rows in use and may
 * be less than the capacity.
 */
#include "poster/PosterBand.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace tz {

PosterBand::PosterBand(int width, int rows) : width_(width), capacity_(rows) {
    // Rounds up: 70 rows need 3 parts, and the last part holds rows 64..69 inside a full 32-row
    // picture.
    const int parts = (rows + kPartRows - 1) / kPartRows;
    parts_.reserve(static_cast<size_t>(parts));
    for (int p = 0; p < parts; ++p)
        parts_.emplace_back(width, kPartRows, PixelFormat::Bgr24);
}

void PosterBand::FillFrom(const PictureBands& bands, int top, int rows) {
    // rows must not exceed Capacity(), or parts_ would be indexed past its end.
    rows_ = rows;
    const int parts = (rows + kPartRows - 1) / kPartRows;
    // Exceptions must not leave an OpenMP parallel loop, so each thread sets this flag instead,
    // and a single bad_alloc is rethrown after the loop.
    std::atomic<bool> outOfMemory{false};
#pragma omp parallel for schedule(dynamic, 1)
    for (int p = 0; p < parts; ++p) {
        // For 70 rows the third part gets 70 - 64 = 6 rows.
        const int count = std::min(kPartRows, rows - p * kPartRows);
        try {
            if (count == kPartRows) {
                bands.Fill(top + p * kPartRows, parts_[p]);
                continue;
            }
            // A short last part is filled through a picture of exactly count rows, so that Fill is
            // asked for only those rows; they are then copied into the part.
            Picture last(width_, count, PixelFormat::Bgr24);  // the band's short end
            bands.Fill(top + p * kPartRows, last);
            for (int y = 0; y < count; ++y)
                std::memcpy(parts_[p].Row(y), last.Row(y), last.RowBytes());
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    if (outOfMemory) throw std::bad_alloc();
}

void HalveBand(const PosterBand& from, PosterBand& to, int toTop) {
    // Halves round up: a 5 x 3 band gives 3 x 2, with the last column and row paired with
    // themselves.
    const int rows = (from.Rows() + 1) / 2, width = (from.Width() + 1) / 2;
    const int lastColumn = from.Width() - 1, lastRow = from.Rows() - 1;
#pragma omp parallel for schedule(static)
    for (int y = 0; y < rows; ++y) {
        const uint8_t* upper = from.Row(2 * y);
        const uint8_t* lower = from.Row(std::min(2 * y + 1, lastRow));
        uint8_t* out = to.Row(toTop + y);
        for (int x = 0; x < width; ++x) {
            const int left = 2 * x * 3, right = std::min(2 * x + 1, lastColumn) * 3;
            for (int c = 0; c < 3; ++c) {
                const int sum =
                    upper[left + c] + upper[right + c] + lower[left + c] + lower[right + c];
                // Adding 2 before dividing by 4 rounds to the nearest value, halves up; a sum of
                // 10 gives 3.
                out[x * 3 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
}

void CutBandTile(const PosterBand& band, int left, int width, int height, Picture& tile) {
    tile.SetSize(width, height, PixelFormat::Bgr24);
    // Columns past the band's right edge repeat the last real column. Rows past Rows() repeat the
    // last row through the clamp in the loop.
    const int inside = std::min(width, band.Width() - left);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = band.Row(std::min(y, band.Rows() - 1)) + static_cast<size_t>(left) * 3;
        uint8_t* out = tile.Row(y);
        std::memcpy(out, in, static_cast<size_t>(inside) * 3);
        for (int x = inside; x < width; ++x)
            std::memcpy(out + x * 3, in + (inside - 1) * 3, 3);
    }
}

}  // namespace tz
