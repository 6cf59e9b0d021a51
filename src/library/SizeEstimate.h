#pragma once

#include <string>

namespace tz {

// The builder's guess of a library file's size: q = 32.708 - 0.2962 * quality in single
// precision, then ((side * s) / 976.56) * side * s / 976.56 * 3 / q megabytes with
// side = SheetSide(pictureCount).
float EstimateQ(int quality);
double EstimateLibraryMegabytes(int pictureCount, int tileSize, int quality);

// The estimate label: interface text 42 ("Est. size") + ": " + the estimate, "%2.1f MB".
std::string SizeEstimateText(int pictureCount, int tileSize, int quality);

}  // namespace tz
