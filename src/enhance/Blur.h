#pragma once

#include "base/Picture.h"

namespace tz {

// Softens a 24-bit picture with count + 1 in-place passes (count 2 gives three). In a pass every
// pixel, row by row from the top and left to right within a row, becomes the mean (rounded
// down) of its four diagonal neighbours at distance 1; a neighbour index outside the picture is
// replaced by the pixel's own row or column index, so the borders average with themselves. The
// pass works in place: the row above has already been replaced, and in row 0 (and the last row)
// the row being written stands in for the missing row, so its left neighbour is already new.
// The result is exactly that of the pixel-by-pixel pass. count < 0 and pictures of another
// format than 24 bits are left as they are.
void BlurPasses(Picture& picture, int count);

}  // namespace tz
