/*
 * Defines three resampling kernels as piecewise polynomials of the absolute distance, each paired
 * with the support beyond which its weight is zero.
 */
#include "resample/Kernels.h"

#include <cmath>

namespace tz::resample {
namespace {

double Triangle(double distance) {
    const double d = std::fabs(distance);
    return d < 1.0 ? 1.0 - d : 0.0;
}

double Bell(double distance) {
    const double d = std::fabs(distance);
    if (d < 0.5) return 0.75 - d * d;
    if (d < 1.5) return 0.5 * (d - 1.5) * (d - 1.5);
    return 0.0;
}

double Cubic(double distance) {
    constexpr double a = -0.5;
    const double d = std::fabs(distance);
    // At d = 0 the weight is 1. At d = 1 both pieces give 0, for example (a + 2) - (a + 3) + 1 =
    // 0, so source pixels are kept exactly.
    if (d <= 1.0) return ((a + 2.0) * d - (a + 3.0)) * d * d + 1.0;
    if (d < 2.0) return ((a * d - 5.0 * a) * d + 8.0 * a) * d - 4.0 * a;
    return 0.0;
}

}  // namespace

const Kernel kTriangleKernel{Triangle, 1.0};
const Kernel kBellKernel{Bell, 1.5};
const Kernel kCubicKernel{Cubic, 2.0};

}  // namespace tz::resample
