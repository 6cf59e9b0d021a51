#pragma once

#include <cstdint>

namespace tz {

// The contrast ratio of two colours (0xRRGGBB) as accessibility guidelines define it: (L1 + 0.05)
// / (L2 + 0.05) of their relative luminances, the lighter first; 1 for equal colours, 21 for
// black on white. Text is readable from 4.5 on.
double ContrastRatio(uint32_t first, uint32_t second);

inline constexpr double kReadableContrast = 4.5;

}  // namespace tz
