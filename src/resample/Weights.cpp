#include "resample/Weights.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/Rounding.h"
#include "resample/Kernels.h"

namespace tz::resample {
namespace {

// Kernel weights are fixed-point numbers with 22 fractional bits: a row of source bytes times
// such weights (at most 1.125 in sum of the positive ones) fits a 32-bit accumulator.
constexpr int64_t kKernelTotal = int64_t{1} << 22;
// Box weights stay exact while 255 times their total fits a 32-bit accumulator; wider boxes
// (sides of more than 8 million pixels) are scaled to this total.
constexpr int64_t kMaxBoxTotal = int64_t{1} << 23;

// The raw weights of one target pixel for the source pixels first, first + 1, ...
struct Contribution {
    int first = 0;
    std::vector<double> weights;
};

// Scales the weights to whole numbers that sum to exactly `total`. The running sums are
// rounded, not the single weights, so rounding errors do not add up, and many tiny weights
// still count on average. Whole weights that already sum to `total` stay as they are.
void QuantiseInto(const Contribution& raw, int64_t total, int32_t* out) {
    const double sum = std::accumulate(raw.weights.begin(), raw.weights.end(), 0.0);
    const double scale = static_cast<double>(total) / sum;
    double runningSum = 0.0;
    int64_t previous = 0;
    for (size_t i = 0; i < raw.weights.size(); ++i) {
        runningSum += raw.weights[i];
        const int64_t next =
            i + 1 == raw.weights.size() ? total : RoundHalfEven(runningSum * scale);
        out[i] = static_cast<int32_t>(next - previous);
        previous = next;
    }
}

// Packs the contributions into a table with one window length for all target pixels, moving
// each window left where it would run past the source's end.
AxisWeights Pack(const std::vector<Contribution>& contributions, int sourceSize, int64_t total) {
    AxisWeights table;
    table.total = total;
    for (const Contribution& c : contributions)
        table.taps = std::max(table.taps, static_cast<int>(c.weights.size()));
    table.first.resize(contributions.size());
    table.weights.assign(contributions.size() * table.taps, 0);
    for (size_t i = 0; i < contributions.size(); ++i) {
        const int first = std::min(contributions[i].first, sourceSize - table.taps);
        table.first[i] = first;
        QuantiseInto(contributions[i], total,
                     &table.weights[i * table.taps + (contributions[i].first - first)]);
    }
    return table;
}

// Each target pixel takes the source pixel that contains its centre; with equal sizes that is
// the identity.
AxisWeights NearestWeights(int sourceSize, int targetSize) {
    std::vector<Contribution> contributions(targetSize);
    for (int x = 0; x < targetSize; ++x) {
        const int64_t index = (2 * int64_t{x} + 1) * sourceSize / (2 * int64_t{targetSize});
        contributions[x] = {static_cast<int>(index), {1.0}};
    }
    return Pack(contributions, sourceSize, 1);
}

// The kernel centred on each target pixel's position in the source, stretched by the shrink
// factor so that every source pixel is seen; taps beyond an edge count for the edge pixel.
AxisWeights KernelWeights(const Kernel& kernel, int sourceSize, int targetSize) {
    const double stretch = std::max(1.0, static_cast<double>(sourceSize) / targetSize);
    const double reach = kernel.support * stretch;
    std::vector<Contribution> contributions(targetSize);
    for (int x = 0; x < targetSize; ++x) {
        // (x + 0.5) * sourceSize / targetSize - 0.5, rounded once.
        const double centre = static_cast<double>((2 * int64_t{x} + 1) * sourceSize - targetSize) /
                              (2.0 * targetSize);
        const int from = static_cast<int>(std::floor(centre - reach)) + 1;
        const int to = static_cast<int>(std::ceil(centre + reach)) - 1;
        Contribution& c = contributions[x];
        c.first = std::clamp(from, 0, sourceSize - 1);
        c.weights.assign(std::clamp(to, 0, sourceSize - 1) - c.first + 1, 0.0);
        for (int i = from; i <= to; ++i)
            c.weights[std::clamp(i, 0, sourceSize - 1) - c.first] +=
                kernel.weight((i - centre) / stretch);
    }
    return Pack(contributions, sourceSize, kKernelTotal);
}

// Each target pixel is the mean of the source area it covers, partly covered pixels counting
// by their covered part. In units of 1/(targetSize / g) source pixel all overlaps are whole
// numbers, so the means are exact.
AxisWeights BoxWeights(int sourceSize, int targetSize) {
    const int64_t g = std::gcd(sourceSize, targetSize);
    const int64_t span = sourceSize / g;  // a target pixel's width, in those units
    const int64_t unit = targetSize / g;  // a source pixel's width
    std::vector<Contribution> contributions(targetSize);
    for (int x = 0; x < targetSize; ++x) {
        const int64_t from = x * span;
        const int64_t to = from + span;
        Contribution& c = contributions[x];
        c.first = static_cast<int>(from / unit);
        const int last = static_cast<int>((to - 1) / unit);
        for (int64_t i = c.first; i <= last; ++i)
            c.weights.push_back(
                static_cast<double>(std::min(to, (i + 1) * unit) - std::max(from, i * unit)));
    }
    return Pack(contributions, sourceSize, std::min(span, kMaxBoxTotal));
}

}  // namespace

AxisWeights AxisWeightsFor(ResampleFilter filter, int sourceSize, int targetSize) {
    if (sourceSize == targetSize) return NearestWeights(sourceSize, targetSize);
    switch (filter) {
        case ResampleFilter::FastLinear:
            if (sourceSize > targetSize) return BoxWeights(sourceSize, targetSize);
            return KernelWeights(kTriangleKernel, sourceSize, targetSize);
        case ResampleFilter::Linear:
            return KernelWeights(kTriangleKernel, sourceSize, targetSize);
        case ResampleFilter::Bell:
            return KernelWeights(kBellKernel, sourceSize, targetSize);
        case ResampleFilter::Bicubic:
            return KernelWeights(kCubicKernel, sourceSize, targetSize);
        case ResampleFilter::None:
            break;
    }
    return NearestWeights(sourceSize, targetSize);
}

}  // namespace tz::resample
