#include "poster/PosterJob.h"

#include <algorithm>

#include "base/Rounding.h"

namespace tz {

GridSize PosterGridOfColumns(int sourceWidth, int sourceHeight, int columns) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || columns <= 0) return {};
    const double rows = static_cast<double>(columns) * sourceHeight / sourceWidth;
    return {columns, static_cast<int32_t>(std::max<int64_t>(RoundHalfEven(rows), 1))};
}

}  // namespace tz
