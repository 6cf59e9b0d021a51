#pragma once

#include <cstddef>
#include <cstdint>

#include "resample/Weights.h"

namespace tz::resample {

// One source row filtered across: out[i] := the whole-number weighted sum of its taps, for every
// value of a target row. Taps > 0 fixes the window length at compile time.
template <int Channels, int Taps>
void AcrossRow(const uint8_t* row, const AxisWeights& horizontal, int32_t* out) {
    const int width = static_cast<int>(horizontal.first.size());
    const int taps = Taps > 0 ? Taps : horizontal.taps;
    for (int x = 0; x < width; ++x) {
        const int32_t* weights = &horizontal.weights[static_cast<size_t>(x) * taps];
        const uint8_t* in = row + static_cast<size_t>(horizontal.first[x]) * Channels;
        int32_t sum[Channels] = {};
        for (int t = 0; t < taps; ++t)
            for (int c = 0; c < Channels; ++c)
                sum[c] += weights[t] * in[t * Channels + c];
        for (int c = 0; c < Channels; ++c)
            out[c] = sum[c];
        out += Channels;
    }
}

}  // namespace tz::resample
