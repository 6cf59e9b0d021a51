#pragma once

#include "base/Picture.h"
#include "base/PixelRect.h"

namespace tz {

// The part of a source picture that becomes a tile; right and bottom are exclusive.
using CropRect = PixelRect;

// The white rim of a picture: the index of the last row of the unbroken run of white rows (red,
// green and blue each above 225) that starts at the top row, looking at rows above H div 6
// only; 0 when there is no such run or only the top row is white.
int WhiteRimWidth(const Picture& picture);

// The crop of a width x height picture with rim width t taken off every side, then cut to a
// square when the ratio of the rest lies outside 0.9 .. 1.1 (the ratio is held in single
// precision). The rectangle is clipped to the picture; when the rim leaves nothing, the picture
// is cropped as if it had no rim, so the result always has pixels for a non-empty picture.
CropRect TileCropRect(int width, int height, int rimWidth);

// `crop`, a rectangle of a picture fromWidth x fromHeight, on the same picture decoded at
// toWidth x toHeight: every edge scaled and rounded, clipped, and at least a pixel each way.
CropRect ScaleCropRect(CropRect crop, int fromWidth, int fromHeight, int toWidth, int toHeight);

}  // namespace tz
