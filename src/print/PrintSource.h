#pragma once

#include <cstdint>
#include <functional>

#include "base/Picture.h"

namespace tz {

// The picture to print, read a row at a time: the pages are cut from the parts of the rows they
// show, so a picture that is made row by row (the mosaic blended with its overlay) is never held
// whole, nor made more than once for a poster of many pages across.
struct PrintSource {
    int Width = 0;
    int Height = 0;
    PixelFormat Format = PixelFormat::Bgr24;
    // Row y (0 <= y < Height) as a pointer to its first pixel, of which at least the pixels
    // [left, right) (0 <= left <= right <= Width) are valid, until the next call. May throw
    // std::bad_alloc.
    std::function<const uint8_t*(int y, int left, int right)> Row;
};

// The rows of `picture` as they are, without a copy; the picture must outlive the source and
// keep its size meanwhile.
PrintSource PictureSource(const Picture& picture);

// Writes the pixels [left, right) of row y, 3 bytes each, from `out` on.
using RowSpanFill = std::function<void(int y, int left, int right, uint8_t* out)>;

// The 24-bit rows of a width x height picture made by `fill` when they are asked for, only the
// pixels asked for, into one row of memory. The last part made is kept, as neighbouring rows of
// a page often show the same row.
PrintSource MadeRowsSource(int width, int height, RowSpanFill fill);

}  // namespace tz
