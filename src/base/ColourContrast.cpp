/*
 * Computes the contrast ratio of two 0xRRGGBB colours from their relative luminances, with each
 * channel first decoded from sRGB to linear light.
 */
#include "base/ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace tz {
namespace {

// One sRGB channel (0..255) as linear light.
double Linear(uint32_t channel) {
    const double c = channel / 255.0;
    // Below 0.04045 the curve is a straight line: channel 10 gives 0.0392 / 12.92, about 0.0030.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(uint32_t rgb) {
    return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) +
           0.0722 * Linear(rgb & 0xFF);
}

}  // namespace

double ContrastRatio(uint32_t first, uint32_t second) {
    const double a = RelativeLuminance(first), b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace tz
