#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/KernelVariants.h"

namespace tz::resample {

// out[i] := round(scale * sum over t < taps of weights[t] * rows[t][i]) for i < count, halves to
// even, clamped to a byte. The sums are exact in doubles for the whole-number rows and weights of
// the resampling tables and `scale` is a power of two (one over the tables' total), so every
// routine gives the same bytes.
using MixFunction = void (*)(const int32_t* const* rows, const double* weights, int taps,
                             double scale, size_t count, uint8_t* out);

// The best routine for `taps` rows this processor may run.
MixFunction MixRowsFor(int taps);
// Every routine for `taps` rows this processor may run, the plain one first and the one
// MixRowsFor gives last, so that tests reach each of them.
std::vector<KernelVariant<MixFunction>> MixRowsVariants(int taps);

}  // namespace tz::resample
