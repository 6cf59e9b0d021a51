#pragma once

#include "Shading.h"
#include "base/Picture.h"

namespace tz::deflib {

// Colour `index` of a sequence that spreads evenly over hue, saturation and (favouring the
// brighter half) value: an additive recurrence with the 3-D golden ratio, so that any run of
// tiles covers the colours well, the quiet greyish ones as much as the bright ones.
Rgb SpreadColour(int index);

// Tile `index` of the default library, side x side pixels: a dish drawn around colour
// SpreadColour(index), shifted afterwards so that its average is that colour as nearly as the
// 0..255 range allows. The same index always gives the same tile.
Picture DrawDefaultTile(int index, int side);

}  // namespace tz::deflib
