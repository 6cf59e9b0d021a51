/*
 * Each reading calls the matching member function when it is set, else asks the system.
 */
#include "engine/RenderClock.h"

#include <chrono>

namespace tz {

int64_t RenderClock::NowMilliseconds() const {
    if (Milliseconds) return Milliseconds();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

std::tm RenderClock::NowTimeOfDay() const {
    if (TimeOfDay) return TimeOfDay();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's tm rather than a shared static one.
    localtime_r(&now, &local);
    return local;
}

}  // namespace tz
