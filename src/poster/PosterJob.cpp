/*
 * Derives a poster's grid size from the source's aspect ratio or from a print width, rounding
 * halves to even in both cases.
 */
#include "poster/PosterJob.h"

#include <algorithm>

#include "base/Rounding.h"

namespace tz {

GridSize PosterGridOfColumns(int sourceWidth, int sourceHeight, int columns) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || columns <= 0) return {};
    // For example, 100 columns of a 3000 x 2000 source gives 66.67, so 67 rows.
    const double rows = static_cast<double>(columns) * sourceHeight / sourceWidth;
    return {columns, static_cast<int32_t>(std::max<int64_t>(RoundHalfEven(rows), 1))};
}

int PosterColumnsForPrint(double printWidth, PrintUnit unit, int dpi, int tileSize) {
    if (printWidth <= 0 || dpi <= 0 || tileSize <= 0) return 1;
    const double inches = unit == PrintUnit::Centimetres ? printWidth / 2.54 : printWidth;
    // For example, 50 cm at 300 dpi with 36-pixel tiles gives 19.685 in x 300 / 36 = 164.04, so
    // 164 columns.
    const double columns = inches * dpi / tileSize;
    return static_cast<int>(std::clamp<int64_t>(RoundHalfEven(columns), 1, 1'000'000));
}

}  // namespace tz
