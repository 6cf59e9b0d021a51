#pragma once

#include <cstdint>

namespace tz {

// Pictures are read as 24-bit: a channel value premultiplied by its alpha is shown over white,
// as a viewer shows transparent areas. Values above alpha (damaged data) stay within 255.
inline uint8_t PremultipliedOverWhite(unsigned value, unsigned alpha) {
    const unsigned blended = value + 255u - alpha;
    return static_cast<uint8_t>(blended > 255u ? 255u : blended);
}

}  // namespace tz
