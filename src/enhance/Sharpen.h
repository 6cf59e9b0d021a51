#pragma once

#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// Sharpens a 24-bit picture into `destination`, which takes source's size; when the two are the
// same picture, a copy of it is sharpened. The filter is a 3 x 3 sharpening kernel at strength 8 on
// a scale of 1 to 100: with a = strength / 100 the centre weighs 1 + 8a and each of the eight
// neighbours -a, so a flat area keeps its colour and an edge gains contrast. Per channel, at
// strength 8: (164 x centre - 8 x sum of neighbours) / 100 = (41 x centre - 2 x sum) / 25, rounded
// to nearest (no ties: 25 is odd) and limited to 0..255. Neighbours outside the picture repeat the
// border pixel. Rows are worked on all cores. InvalidArgument for other formats; OutOfMemory
// when no room for the result could be had (`destination` may then be empty).
Status SharpenInto(const Picture& source, Picture& destination);

}  // namespace tz
