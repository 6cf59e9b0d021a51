#include "base/Random.h"

#include <chrono>

namespace tz {

Random::Random() {
    Seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

uint32_t Random::Below(uint32_t n) {
    // Lemire: the high half of a 32x32 product is uniform once the biased low values are rejected.
    uint32_t x = static_cast<uint32_t>(engine_() >> 32);
    uint64_t m = static_cast<uint64_t>(x) * n;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            x = static_cast<uint32_t>(engine_() >> 32);
            m = static_cast<uint64_t>(x) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

}  // namespace tz
