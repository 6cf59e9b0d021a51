#include "print/CutPages.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "print/PrintOptions.h"
#include "resample/Resample.h"

namespace tz {
namespace {

// For each of `size` brick pixels along one axis: the pixel of the scaled picture it shows, or -1
// where it shows the white canvas. The brick samples the canvas rectangle [from, to) at the
// nearest pixel; the scaled picture covers canvas pixels [offset, offset + scaledSize).
std::vector<int> SampleMap(int size, int from, int to, int canvasSize, int offset, int scaledSize) {
    std::vector<int> map(size, -1);
    const int64_t span = to - from;
    for (int i = 0; i < size; ++i) {
        const int64_t canvas = from + (2 * int64_t{i} + 1) * span / (2 * int64_t{size});
        const int64_t scaled = canvas - offset;
        if (canvas < to && canvas < canvasSize && scaled >= 0 && scaled < scaledSize)
            map[i] = static_cast<int>(scaled);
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

void FillBrick(const Picture& scaled, const PageLayout& layout, const PrintRect& source,
               Picture& brick) {
    const std::vector<int> columns = SampleMap(brick.Width(), source.Left, source.Right,
                                               layout.CanvasWidth, layout.OffX, scaled.Width());
    const std::vector<int> rows = SampleMap(brick.Height(), source.Top, source.Bottom,
                                            layout.CanvasHeight, layout.OffY, scaled.Height());
    const int bytesPerPixel = brick.BytesPerPixel();
    // One thread: the copy is bound by memory, and a parallel region per brick costs more than
    // it saves on posters of many small pages.
    for (int y = 0; y < brick.Height(); ++y) {
        if (rows[y] < 0)
            std::memset(brick.Row(y), 255, brick.RowBytes());
        else
            FillBrickRow(scaled.Row(rows[y]), columns, bytesPerPixel, brick.Row(y));
    }
}

bool Fits(const Picture& picture, const PageLayout& layout) {
    const auto pagesOk = [](int pages) { return pages >= kMinPages && pages <= kMaxPages; };
    return !picture.Empty() && layout.ScaledWidth >= 1 && layout.ScaledHeight >= 1 &&
           layout.BrickWidth >= 1 && layout.BrickHeight >= 1 && pagesOk(layout.PagesAcross) &&
           pagesOk(layout.PagesDown);
}

Status CutAllPages(const Picture& scaled, const PageLayout& layout, Picture& brick,
                   const PageSink& sink) {
    int number = 0;
    for (int column = 1; column <= layout.PagesAcross; ++column) {
        for (int row = 1; row <= layout.PagesDown; ++row) {
            PrintedPage page;
            page.Column = column;
            page.Row = row;
            page.Number = ++number;
            page.Source = BrickSource(layout, column, row);
            page.PageBreakAfter = PageBreakAfter(column, row, layout.PagesAcross, layout.PagesDown);
            FillBrick(scaled, layout, page.Source, brick);
            if (Status status = sink(brick, page); !status) return status;
        }
    }
    return Status::Ok();
}

}  // namespace

Status CutPages(const Picture& picture, const PageLayout& layout, const PageSink& sink) {
    if (!Fits(picture, layout))
        return Status::Error(ErrorKind::InvalidArgument,
                             "the page layout does not fit the picture");
    try {
        // At full size the picture itself is the scaled picture: no copy of a large mosaic.
        Picture resized;
        if (layout.ScaledWidth != picture.Width() || layout.ScaledHeight != picture.Height())
            ResampleInto(picture, resized, layout.ScaledWidth, layout.ScaledHeight,
                         ResampleFilter::None);
        const Picture& scaled = resized.Empty() ? picture : resized;
        Picture brick(layout.BrickWidth, layout.BrickHeight, picture.Format());
        return CutAllPages(scaled, layout, brick, sink);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory for the printed pages");
    }
}

}  // namespace tz
