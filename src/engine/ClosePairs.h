#pragma once

#include <cstdint>
#include <span>

#include "engine/Grid.h"

namespace tz {

// Whether two cells `dc` columns and `dr` rows apart lie within `distance` cells of each other,
// as the placement keeps copies of a tile apart: dc^2 + dr^2 <= distance^2.
inline bool WithinDistance(int dc, int dr, int distance) {
    return dc * dc + dr * dr <= distance * distance;
}

// The pairs of cells that hold the same tile and lie within `distance` of each other, each pair
// once. `placement` holds the tile of every cell of `grid` in PlacementGrid's order (column by
// column); cells holding 0 are empty and count for nothing.
int64_t CountClosePairs(std::span<const int32_t> placement, GridSize grid, int distance);

}  // namespace tz
