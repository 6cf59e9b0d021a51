#pragma once

#include <cstddef>
#include <cstdint>

namespace tz::resample {

// out[i] := round(scale * sum over t < taps of weights[t] * rows[t][i]) for i < count, halves to
// even, clamped to a byte. The sums are exact in doubles for the whole-number rows and weights of
// the resampling tables, so every routine gives the same bytes.
using MixFunction = void (*)(const int32_t* const* rows, const double* weights, int taps,
                             double scale, size_t count, uint8_t* out);

// The fastest routine for `taps` rows on this processor.
MixFunction MixRowsFor(int taps);
// The routine for processors with 128-bit vectors only, which every other one must match.
MixFunction BaselineMixRowsFor(int taps);

}  // namespace tz::resample
