/*
 * Derives how many times each tile may be placed in a mosaic from the usage preferences, and
 * refuses limits that cannot fill the grid.
 */
#include "engine/UsageLimits.h"

#include <algorithm>
#include <string>

#include "lang/NoticeText.h"

namespace tz {

int64_t SmallestMaxUses(int64_t cells, int64_t tiles) {
    if (cells <= 0 || tiles <= 0) return 1;
    // Ceiling division: 1000 cells from 300 tiles gives (1000 + 299) / 300 = 4.
    return std::max<int64_t>((cells + tiles - 1) / tiles, 1);
}

Status UsageBoundsFor(const UsageLimits& limits, int64_t cells, int64_t tiles,
                      UsageBounds& bounds) {
    int64_t maxUses = limits.MaxUses > 0 ? limits.MaxUses
                      : limits.UseAll    ? SmallestMaxUses(cells, tiles)
                                         : std::max<int64_t>(cells, 1);
    int64_t minUses = 0;
    if (limits.UseAll) {
        if (cells >= tiles)
            minUses = 1;
        else
            maxUses = 1;
    }
    // A maximum of 2 with 300 tiles covers only 600 of 1000 cells, so this fails and the notice
    // names 4; bounds stay untouched.
    if (maxUses * tiles < cells) {
        return Status::Error(ErrorKind::TooLarge, std::to_string(tiles) + " tiles used at most " +
                                                      std::to_string(maxUses) +
                                                      " times cannot fill " +
                                                      std::to_string(cells) + " cells")
            .Tell(Notice::Warning().Add(Numbered(Report::LimitTooSmall),
                                        std::to_string(SmallestMaxUses(cells, tiles)) + "."));
    }
    bounds.MinUses = static_cast<int32_t>(minUses);
    // Without any limit the maximum is the 64-bit cell count, so it is capped to fit int32.
    bounds.MaxUses = static_cast<int32_t>(std::min<int64_t>(maxUses, INT32_MAX));
    return Status::Ok();
}

}  // namespace tz
