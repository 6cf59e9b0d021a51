/*
 * Computes the library builder's guess of a file size from the sheet's pixel count and a divisor
 * that depends on quality, then formats the guess for its label.
 */
#include "library/SizeEstimate.h"

#include <cstdio>

#include "lang/Texts.h"
#include "library/LibraryFormat.h"

namespace tz {

float EstimateQ(int quality) {
    // Quality 80 gives 32.708 − 23.696 = 9.012.
    return static_cast<float>(32.708 - 0.2962 * quality);
}

double EstimateLibraryMegabytes(int pictureCount, int tileSize, int quality) {
    const int side = SheetSide(pictureCount);
    const double q = EstimateQ(quality);
    // Evaluated in the order written: ((side * s) / 976.56) * side * s / 976.56 * 3 / q.
    return static_cast<double>(side * tileSize) / 976.56 * side * tileSize / 976.56 * 3 / q;
}

std::string SizeEstimateText(int pictureCount, int tileSize, int quality) {
    char megabytes[64];
    std::snprintf(megabytes, sizeof megabytes, "%2.1f MB",
                  EstimateLibraryMegabytes(pictureCount, tileSize, quality));
    return InterfaceText(TextId::EstimatedSize) + ": " + megabytes;
}

}  // namespace tz
