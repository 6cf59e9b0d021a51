#include "print/CutPages.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "print/PrintOptions.h"

namespace tz {
namespace {

// Bands of about this size: small enough to keep the memory low and the printer's work per band
// short, large enough that a page is not cut into thousands of pieces.
constexpr size_t kBandBytes = size_t{1} << 20;

// For each of `size` brick pixels along one axis: the pixel of the picture it shows, or -1 where
// it shows the white canvas. The brick samples the canvas rectangle [from, to) at the nearest
// pixel; the picture, scaled from pictureSize to scaledSize by nearest-neighbour sampling, covers
// canvas pixels [offset, offset + scaledSize).
std::vector<int> SampleMap(int size, int from, int to, int canvasSize, int offset, int scaledSize,
                           int pictureSize) {
    std::vector<int> map(size, -1);
    const int64_t span = to - from;
    for (int i = 0; i < size; ++i) {
        const int64_t canvas = from + (2 * int64_t{i} + 1) * span / (2 * int64_t{size});
        const int64_t scaled = canvas - offset;
        if (canvas < to && canvas < canvasSize && scaled >= 0 && scaled < scaledSize)
            map[i] = static_cast<int>((2 * scaled + 1) * pictureSize / (2 * int64_t{scaledSize}));
    }
    return map;
}

// Copies one brick row: white where the map says -1, else the mapped pixels of `source`.
void FillBrickRow(const uint8_t* source, const std::vector<int>& columns, int bytesPerPixel,
                  uint8_t* out) {
    const size_t width = columns.size();
    size_t x = 0;
    while (x < width) {
        if (columns[x] < 0) {
            std::memset(out + x * bytesPerPixel, 255, bytesPerPixel);
            ++x;
            continue;
        }
        // Runs of consecutive source pixels (the usual case: the brick as wide as its
        // rectangle) are copied in one go.
        size_t run = 1;
        while (x + run < width && columns[x + run] == columns[x] + static_cast<int>(run))
            ++run;
        std::memcpy(out + x * bytesPerPixel,
                    source + static_cast<size_t>(columns[x]) * bytesPerPixel, run * bytesPerPixel);
        x += run;
    }
}

// The pixels [left, right) of a source row that a map shows; none when it shows only white.
std::pair<int, int> MappedSpan(const std::vector<int>& map) {
    int left = INT_MAX;
    int right = 0;
    for (int pixel : map) {
        if (pixel < 0) continue;
        left = std::min(left, pixel);
        right = std::max(right, pixel + 1);
    }
    return left < right ? std::pair{left, right} : std::pair{0, 0};
}

bool Fits(const PrintSource& source, const PageLayout& layout) {
    const auto pagesOk = [](int pages) { return pages >= kMinPages && pages <= kMaxPages; };
    return source.Width >= 1 && source.Height >= 1 && source.Row && layout.ScaledWidth >= 1 &&
           layout.ScaledHeight >= 1 && layout.BrickWidth >= 1 && layout.BrickHeight >= 1 &&
           pagesOk(layout.PagesAcross) && pagesOk(layout.PagesDown);
}

// Cuts pages into one band picture, reused from band to band.
class PageCutter {
  public:
    PageCutter(const PrintSource& source, const PageLayout& layout)
        : source_(source), layout_(layout) {
        const size_t rowBytes =
            static_cast<size_t>(layout.BrickWidth) * static_cast<size_t>(source.Format);
        bandRows_ = static_cast<int>(
            std::clamp<size_t>(kBandBytes / rowBytes, 1, static_cast<size_t>(layout.BrickHeight)));
    }

    Status Cut(const PrintedPage& page, const PageSink& sink) {
        const std::vector<int> columns =
            SampleMap(layout_.BrickWidth, page.Source.Left, page.Source.Right, layout_.CanvasWidth,
                      layout_.OffX, layout_.ScaledWidth, source_.Width);
        const std::vector<int> rows =
            SampleMap(layout_.BrickHeight, page.Source.Top, page.Source.Bottom,
                      layout_.CanvasHeight, layout_.OffY, layout_.ScaledHeight, source_.Height);
        // Only the part of each row that this page shows is read.
        const auto [left, right] = MappedSpan(columns);
        for (int top = 0; top < layout_.BrickHeight; top += bandRows_) {
            const int count = std::min(bandRows_, layout_.BrickHeight - top);
            if (band_.Height() != count) band_.SetSize(layout_.BrickWidth, count, source_.Format);
            for (int y = 0; y < count; ++y) {
                const int row = rows[top + y];
                if (row < 0)
                    std::memset(band_.Row(y), 255, band_.RowBytes());
                else
                    FillBrickRow(source_.Row(row, left, right), columns, band_.BytesPerPixel(),
                                 band_.Row(y));
            }
            if (Status status = sink(band_, top, page); !status) return status;
        }
        return Status::Ok();
    }

  private:
    const PrintSource& source_;
    const PageLayout& layout_;
    int bandRows_ = 1;
    Picture band_;
};

}  // namespace

Status CutPages(const PrintSource& source, const PageLayout& layout, const PageSink& sink) {
    if (!Fits(source, layout))
        return Status::Error(ErrorKind::InvalidArgument,
                             "the page layout does not fit the picture");
    try {
        PageCutter cutter(source, layout);
        int number = 0;
        for (int column = 1; column <= layout.PagesAcross; ++column) {
            for (int row = 1; row <= layout.PagesDown; ++row) {
                PrintedPage page;
                page.Column = column;
                page.Row = row;
                page.Number = ++number;
                page.Source = BrickSource(layout, column, row);
                page.PageBreakAfter =
                    PageBreakAfter(column, row, layout.PagesAcross, layout.PagesDown);
                if (Status status = cutter.Cut(page, sink); !status) return status;
            }
        }
        return Status::Ok();
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory for the printed pages");
    }
}

}  // namespace tz
