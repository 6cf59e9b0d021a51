#include "engine/ClosePairs.h"

namespace tz {

// Every pair once: the second cell lies to the right, or below in the same column.
int64_t CountClosePairs(std::span<const int32_t> placement, GridSize grid, int distance) {
    const int rows = grid.Rows;
    int64_t pairs = 0;
    for (int c = 0; c < grid.Columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const int32_t tile = placement[static_cast<size_t>(c) * rows + r];
            if (tile == 0) continue;
            for (int dc = 0; dc <= distance && c + dc < grid.Columns; ++dc) {
                for (int dr = -distance; dr <= distance; ++dr) {
                    if ((dc == 0 && dr <= 0) || !WithinDistance(dc, dr, distance)) continue;
                    if (r + dr < 0 || r + dr >= rows) continue;
                    if (placement[static_cast<size_t>(c + dc) * rows + r + dr] == tile) ++pairs;
                }
            }
        }
    }
    return pairs;
}

}  // namespace tz
