#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace tz {

// The two clocks a rendering reads: milliseconds on a clock that does not jump (for the
// durations) and the local time of day (for the start line). Empty members use the system's;
// tests fix them.
struct RenderClock {
    std::function<int64_t()> Milliseconds;
    std::function<std::tm()> TimeOfDay;

    int64_t NowMilliseconds() const;
    std::tm NowTimeOfDay() const;
};

}  // namespace tz
