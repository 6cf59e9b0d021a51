#pragma once

namespace tz::resample {

// A symmetric filter kernel: `weight(d)` is the share of a source pixel whose centre lies d
// source pixels from the sampling point, at a scale of 1. The weight is zero from `support` on.
struct Kernel {
    double (*weight)(double distance);
    double support;
};

// The triangle (tent) kernel: linear interpolation between the two nearest pixels.
extern const Kernel kTriangleKernel;
// The Bell kernel, the quadratic B-spline: smooth, never negative, so it softens a little.
extern const Kernel kBellKernel;
// Keys' cubic convolution with a = -0.5: interpolating and sharp, with small negative lobes.
extern const Kernel kCubicKernel;

}  // namespace tz::resample
