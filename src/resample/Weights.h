#pragma once

#include <cstdint>
#include <vector>

#include "resample/Resample.h"

namespace tz::resample {

// How the source pixels along one axis make up each target pixel: target pixel i is
//   sum over t < taps of weights[i * taps + t] * source[first[i] + t], divided by total.
// Every target pixel's weights sum to exactly `total`, so flat areas stay exactly flat, and the
// window [first[i], first[i] + taps) always lies inside the source (edges are clamped).
struct AxisWeights {
    int taps = 0;
    int64_t total = 1;
    std::vector<int> first;
    std::vector<int32_t> weights;
};

// The weights of one axis. An axis whose size stays is copied as it is, whatever the filter
// (the Bell kernel would otherwise soften it). Sizes are at least 1.
AxisWeights AxisWeightsFor(ResampleFilter filter, int sourceSize, int targetSize);

}  // namespace tz::resample
