#pragma once

#include <cmath>
#include <cstdint>

namespace tz {

// Every value the program calls "rounded" goes to the nearest whole number, halves to the even
// neighbour (2.5 -> 2, 3.5 -> 4). std::nearbyint follows the current rounding mode, which the
// program never changes from round-to-nearest-even.
inline int64_t RoundHalfEven(double value) {
    return static_cast<int64_t>(std::nearbyint(value));
}

// The same for results that fit a 32-bit integer (sizes, positions, colour values).
inline int Round(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace tz
