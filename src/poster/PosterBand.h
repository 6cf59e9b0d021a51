#pragma once

#include <cstdint>
#include <vector>

#include "base/Picture.h"
#include "imageio/ImageIO.h"

namespace tz {

// A band of rows of a large picture kept in parts of a few rows each, so that the parts can be
// filled on several threads at once without a copy.
class PosterBand {
  public:
    // Room for `rows` rows of `width` 24-bit pixels. Throws std::bad_alloc.
    PosterBand(int width, int rows);

    int Width() const { return width_; }
    int Capacity() const { return capacity_; }
    // The rows in use, from the top; at most Capacity().
    int Rows() const { return rows_; }
    void SetRows(int rows) { rows_ = rows; }

    uint8_t* Row(int y) { return parts_[y / kPartRows].Row(y % kPartRows); }
    const uint8_t* Row(int y) const { return parts_[y / kPartRows].Row(y % kPartRows); }

    // Rows [top, top + rows) of `bands` into the band's first `rows` rows, the parts on all
    // cores. Throws std::bad_alloc.
    void FillFrom(const PictureBands& bands, int top, int rows);

  private:
    static constexpr int kPartRows = 32;
    int width_ = 0;
    int capacity_ = 0;
    int rows_ = 0;
    std::vector<Picture> parts_;
};

// The picture halved both ways, each pixel the mean of a 2 x 2 block (halves up); a last odd row or
// column is averaged with itself. Rows [0, from.Rows()) of `from` make the first
// ceil(from.Rows() / 2) rows of `to` from row `toTop` on; `to` must be ceil(from.Width() / 2)
// wide.
void HalveBand(const PosterBand& from, PosterBand& to, int toTop);

// A tile of width x height pixels cut from the band at (left, 0) into `tile`; parts beyond the
// band's width or rows repeat its last column or row.
void CutBandTile(const PosterBand& band, int left, int width, int height, Picture& tile);

}  // namespace tz
