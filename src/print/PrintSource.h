#pragma once

#include <cstdint>
#include <functional>

#include "base/Picture.h"
#include "imageio/ImageIO.h"

namespace tz {

// The picture to print, read a row at a time: the pages are cut from the rows they need, so a
// picture that is made row by row (the mosaic blended with its overlay) is never held whole.
struct PrintSource {
    int Width = 0;
    int Height = 0;
    PixelFormat Format = PixelFormat::Bgr24;
    // Row y, 0 <= y < Height: Width pixels of Format, valid until the next call. May throw
    // std::bad_alloc.
    std::function<const uint8_t*(int y)> Row;
};

// The rows of `picture` as they are, without a copy; the picture must outlive the source and
// keep its size meanwhile.
PrintSource PictureSource(const Picture& picture);

// The 24-bit rows of a picture made band by band, each made when it is asked for, one row long.
// The last row made is kept, as neighbouring rows of a page often show the same row.
PrintSource BandsSource(PictureBands bands);

}  // namespace tz
