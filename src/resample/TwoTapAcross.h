#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "resample/Weights.h"

namespace tz::resample {

// A source row filtered across with a two-tap table (an enlargement's linear weights), sixteen
// values at a time on processors with AVX-512 VBMI: each group of sixteen values picks its
// source bytes out of one 64-byte window of the row, so the row is read with byte
// permutations instead of one pixel at a time. out[i] is the same whole-number sum as the
// plain filter's. Without the instructions, or for a table whose groups do not fit a window,
// the plan is not usable and the plain filter runs.
class TwoTapAcross {
  public:
    TwoTapAcross(const AxisWeights& horizontal, int channels, size_t sourceRowBytes);

    bool Usable() const { return usable_; }

    // The filtered values of `row` (sourceRowBytes bytes) into out[0 .. target width x channels).
    void Filter(const uint8_t* row, int32_t* out) const;

  private:
    static constexpr size_t kGroup = 16;
    bool usable_ = false;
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
