#pragma once

#include <cstdint>

#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// How often each tile may be placed in one mosaic.
struct UsageBounds {
    int32_t MinUses = 0;
    int32_t MaxUses = 0;
};

// The smallest maximum use per tile with which `tiles` tiles fill `cells` cells (at least 1).
int64_t SmallestMaxUses(int64_t cells, int64_t tiles);

// The bounds a placement of `cells` cells from `tiles` tiles runs with. --max-uses N gives the
// maximum N; without it the maximum is SmallestMaxUses with UseAll and `cells` (no limit)
// otherwise. UseAll gives a minimum of 1 when there are at least as many cells as tiles, and
// with fewer cells a maximum of 1, so that every cell gets a different tile. Fails with TooLarge,
// changing nothing, when the maximum is too small to fill the cells; its warning notice names the
// smallest maximum that works.
Status UsageBoundsFor(const UsageLimits& limits, int64_t cells, int64_t tiles, UsageBounds& bounds);

}  // namespace tz
