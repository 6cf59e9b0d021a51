/*
 * Pulls a 24-bit mosaic towards its source picture and its grid's cell colours, in place and one
 * row at a time on the calling thread. BlendAndColorize checks the inputs, packs the pictures and
 * the halved weight into a BlendJob, then walks the rows. BlendRow mixes each row first with the
 * partner row and then with a row of cell colours, which CellColourRow rebuilds only when the grid
 * row changes. Progress and message pumping come every kPumpEvery rows, and once the abort flag is
 * set the remaining rows pass untouched.
 */
#include "enhance/BlendColorize.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "base/FrontEnd.h"
#include "base/Rounding.h"

namespace tz {
namespace {

constexpr int kPumpEvery = 10;  // rows between progress updates and message pumping

// row := (row x (100 - w) + partner x w) div 100, channel by channel. The sums stay below
// 2^16, which lets the compiler work on 16-bit lanes.
void MixRow(uint8_t* __restrict row, const uint8_t* __restrict partner, size_t bytes, int w) {
    // keep + take is always 100, so a sum is at most 255 x 100 = 25500; e.g. w 25, row 200,
    // partner 100 gives 15000 + 2500 = 17500, stored as 175.
    const uint16_t keep = static_cast<uint16_t>(100 - w);
    const uint16_t take = static_cast<uint16_t>(w);
    for (size_t i = 0; i < bytes; ++i) {
        const uint16_t sum = static_cast<uint16_t>(row[i] * keep + partner[i] * take);
        row[i] = static_cast<uint8_t>(sum / 100);
    }
}

// A row of a's width in which every pixel has the colour of its tile cell in one grid row.
class CellColourRow {
  public:
    explicit CellColourRow(size_t bytes) : pixels_(bytes) {}

    // builtFor_ starts at -1, so the first call always builds; later calls in the same grid row
    // reuse the row. With tileWidth 4 and a grid 3 cells wide, x 13 gives column 3, clamped to 2.
    const uint8_t* For(const Picture& grid, int cellRow, int tileWidth) {
        if (cellRow == builtFor_) return pixels_.data();
        const uint8_t* cells = grid.Row(cellRow);
        const int lastColumn = grid.Width() - 1;
        const int width = static_cast<int>(pixels_.size() / 3);
        for (int x = 0; x < width; ++x) {
            const int cellColumn = std::min(x / tileWidth, lastColumn);
            std::memcpy(&pixels_[static_cast<size_t>(x) * 3], cells + cellColumn * 3, 3);
        }
        builtFor_ = cellRow;
        return pixels_.data();
    }

  private:
    std::vector<uint8_t> pixels_;
    int builtFor_ = -1;
};

struct BlendJob {
    Picture& a;
    const Picture& b;
    const Picture& grid;
    int tileWidth;
    int tileHeight;
    const BlendOptions& options;
    int weight;
};

void BlendRow(const BlendJob& job, int y, CellColourRow& cellColours) {
    uint8_t* row = job.a.Row(y);
    const size_t bytes = job.a.RowBytes();
    if (job.options.Blend) MixRow(row, job.b.Row(y), bytes, job.weight);
    if (job.options.Colorize) {
        // Rows below the last full tile band read the grid's last row, as the columns do in For.
        const int cellRow = std::min(y / job.tileHeight, job.grid.Height() - 1);
        MixRow(row, cellColours.For(job.grid, cellRow, job.tileWidth), bytes, job.weight);
    }
}

Status CheckInputs(const Picture& a, const Picture& b, const Picture& grid, int tileWidth,
                   int tileHeight, const BlendOptions& options) {
    auto invalid = [](const char* what) { return Status::Error(ErrorKind::InvalidArgument, what); };
    if (options.Percent < 0 || options.Percent > 100) return invalid("blend strength not 0..100");
    if (a.Format() != PixelFormat::Bgr24) return invalid("blend needs a 24-bit mosaic");
    if (options.Blend &&
        (b.Width() != a.Width() || b.Height() != a.Height() || b.Format() != PixelFormat::Bgr24))
        return invalid("the source picture does not match the mosaic");
    if (options.Colorize &&
        (grid.Empty() || grid.Format() != PixelFormat::Bgr24 || tileWidth <= 0 || tileHeight <= 0))
        return invalid("no grid picture or tile size to colorize with");
    return Status::Ok();
}

}  // namespace

Status BlendAndColorize(Picture& a, const Picture& b, const Picture& grid, int tileWidth,
                        int tileHeight, const BlendOptions& options, const bool& abortRequested,
                        FrontEnd& frontEnd) {
    if (Status checked = CheckInputs(a, b, grid, tileWidth, tileHeight, options); !checked)
        return checked;
    // Percent 100 gives weight 50, so a partner never weighs more than the mosaic itself.
    const BlendJob job{a, b, grid, tileWidth, tileHeight, options, Round(options.Percent / 2.0)};
    CellColourRow cellColours(0);
    // Built inside the try so that a failed allocation returns OutOfMemory before any row changes;
    // without Colorize the buffer has no bytes.
    try {
        cellColours = CellColourRow(options.Colorize ? a.RowBytes() : 0);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory for the blend");
    }
    frontEnd.SetProgressMaximum(a.Height());
    for (int y = 0; y < a.Height(); ++y) {
        // The loop keeps running after a stop so the progress bar and message pumping go on to the
        // last row.
        if (!abortRequested) BlendRow(job, y, cellColours);
        // Row 0 counts as a multiple, so the first pump comes right after the first row.
        if (y % kPumpEvery == 0) {
            frontEnd.SetProgress(y);
            frontEnd.PumpMessages();  // where a Stop click can set the flag
        }
    }
    frontEnd.SetProgress(0);
    return Status::Ok();
}

}  // namespace tz
