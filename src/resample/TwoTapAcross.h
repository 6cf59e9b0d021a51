#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/KernelVariants.h"
#include "resample/Weights.h"

namespace tz::resample {

// A source row of 3 or 4 channels filtered across with a two-tap table (an enlargement's linear
// weights). The plain form is AcrossRow. On processors with AVX-512 VBMI each group of sixteen
// values picks its source bytes out of one 64-byte window of the row with byte permutations
// instead of reading one pixel at a time, from tables made once for the row length: each
// group's window and where in it each value's first tap lies. out[i] is the same whole-number
// sum in both forms. A table whose groups do not fit a window gives no usable plan.
class TwoTapAcross {
  public:
    // `horizontal` must outlive the plan.
    TwoTapAcross(const AxisWeights& horizontal, int channels, size_t sourceRowBytes);

    bool Usable() const { return usable_; }

    // The filtered values of `row` (sourceRowBytes bytes) into out[0 .. target width x channels),
    // by the best form this processor may run.
    void Filter(const uint8_t* row, int32_t* out) const { (this->*filter_)(row, out); }

    // The forms of Filter this processor may run, the plain one first and the one Filter runs
    // last, so that tests reach each of them.
    using FilterFunction = void (TwoTapAcross::*)(const uint8_t* row, int32_t* out) const;
    static std::vector<KernelVariant<FilterFunction>> Variants();

  private:
    static constexpr size_t kGroup = 16;
    static constexpr size_t kWindow = 64;
    static const KernelVariant<FilterFunction> kVariants[];

    void FilterPlain(const uint8_t* row, int32_t* out) const;
    void FilterByteShuffles(const uint8_t* row, int32_t* out) const;

    bool usable_ = false;
    FilterFunction filter_;
    const AxisWeights& horizontal_;
    int channels_ = 0;
    size_t values_ = 0;
    size_t rowBytes_ = 0;
    std::vector<uint32_t> windowStart_;  // per group: the row byte its window starts at
    std::vector<uint8_t> firstTap_;      // per group, 64 bytes: byte 4 j = value j's first tap,
                                         // from the window's start
    std::vector<int32_t> firstWeight_;   // per value, padded to whole groups
    std::vector<int32_t> secondWeight_;
};

}  // namespace tz::resample
