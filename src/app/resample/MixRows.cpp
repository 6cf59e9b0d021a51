/*
 * Mixes several rows of 32-bit sums into one row of bytes: each output is a scaled weighted sum,
 * rounded to nearest with halves to even and clamped to 0..255. The SSE2 kernel does four values a
 * step and the AVX2 kernel eight, and both hand the tail to MixRest, which does the same
 * arithmetic one value at a time. ForTaps fixes the tap count at compile time for 2, 3 or 4 rows,
 * and otherwise picks a form that reads it at run time.
 */
#include "app/resample/MixRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tz::resample {
namespace {

// nearbyint rounds in the current mode, halves to even by default, as the vector conversions do;
// clamping after rounding turns -0.4 into 0 and 255.6 into 255.
uint8_t RoundedByte(double value) {
    return static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

// The values from `i` on, one at a time.
void MixRest(const int32_t* const* rows, const double* weights, int taps, double scale, size_t i,
             size_t count, uint8_t* out) {
    for (; i < count; ++i) {
        double sum = 0;
        for (int t = 0; t < taps; ++t)
            sum += weights[t] * rows[t][i];
        out[i] = RoundedByte(sum * scale);
    }
}

// Taps > 0 fixes the number of rows at compile time.
template <int Taps>
void MixRows(const int32_t* const* rows, const double* weights, int runtimeTaps, double scale,
             size_t count, uint8_t* out) {
    const int taps = Taps > 0 ? Taps : runtimeTaps;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128d scaleBy = _mm_set1_pd(scale);
    // Each step needs four whole values, so a count of 10 does two steps (0..7) and leaves 8 and 9
    // to MixRest.
    for (; i + 4 <= count; i += 4) {
        __m128d low = _mm_setzero_pd(), high = _mm_setzero_pd();
        for (int t = 0; t < taps; ++t) {
            const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t] + i));
            const __m128d weight = _mm_set1_pd(weights[t]);
            low = _mm_add_pd(low, _mm_mul_pd(_mm_cvtepi32_pd(values), weight));
            // Shifting right by 8 bytes brings values 2 and 3 into the low half, the only part the
            // conversion reads.
            high = _mm_add_pd(high, _mm_mul_pd(_mm_cvtepi32_pd(_mm_srli_si128(values, 8)), weight));
        }
        // Rounds to nearest, halves to even (the default rounding mode), then saturates.
        const __m128i whole = _mm_unpacklo_epi64(_mm_cvtpd_epi32(_mm_mul_pd(low, scaleBy)),
                                                 _mm_cvtpd_epi32(_mm_mul_pd(high, scaleBy)));
        // Signed packing to 16 bits, then unsigned packing to bytes, saturates twice, so -3
        // becomes 0 and 300 becomes 255; the low four bytes hold values i..i+3.
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, whole), whole);
        const int packed = _mm_cvtsi128_si32(bytes);
        std::memcpy(out + i, &packed, 4);
    }
#endif
    MixRest(rows, weights, taps, scale, i, count, out);
}

#if defined(__x86_64__)
// The same operations in the same order, four doubles a vector. Without FMA in the target, a
// multiplication and an addition are never fused, so each lane rounds as the baseline does.
template <int Taps>
__attribute__((target("avx2"))) void MixRowsAvx2(const int32_t* const* rows, const double* weights,
                                                 int runtimeTaps, double scale, size_t count,
                                                 uint8_t* out) {
    const int taps = Taps > 0 ? Taps : runtimeTaps;
    size_t i = 0;
    const __m256d scaleBy = _mm256_set1_pd(scale);
    for (; i + 8 <= count; i += 8) {
        __m256d low = _mm256_setzero_pd(), high = _mm256_setzero_pd();
        for (int t = 0; t < taps; ++t) {
            const __m256d weight = _mm256_set1_pd(weights[t]);
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t] + i));
            const __m128i second =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t] + i + 4));
            low = _mm256_add_pd(low, _mm256_mul_pd(_mm256_cvtepi32_pd(first), weight));
            high = _mm256_add_pd(high, _mm256_mul_pd(_mm256_cvtepi32_pd(second), weight));
        }
        const __m128i lowWhole = _mm256_cvtpd_epi32(_mm256_mul_pd(low, scaleBy));
        const __m128i highWhole = _mm256_cvtpd_epi32(_mm256_mul_pd(high, scaleBy));
        const __m128i words = _mm_packs_epi32(lowWhole, highWhole);
        const __m128i bytes = _mm_packus_epi16(words, words);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), bytes);
    }
    MixRest(rows, weights, taps, scale, i, count, out);
}
#endif

template <template <int> class Kernel>
MixFunction ForTaps(int taps) {
    switch (taps) {
        case 2:
            return Kernel<2>::Function;
        case 3:
            return Kernel<3>::Function;
        case 4:
            return Kernel<4>::Function;
        default:
            // Any other count, including 1 or more than 4, uses the form that takes the count at
            // run time.
            return Kernel<0>::Function;
    }
}

template <int Taps>
struct Baseline {
    static constexpr MixFunction Function = MixRows<Taps>;
};

#if defined(__x86_64__)
template <int Taps>
struct Avx2 {
    static constexpr MixFunction Function = MixRowsAvx2<Taps>;
};
#endif

}  // namespace

MixFunction MixRowsFor(int taps) {
#if defined(__x86_64__)
    // The processor is asked on each call, and the plain-code switch in CpuFeatures plays no part
    // in this choice.
    if (__builtin_cpu_supports("avx2")) return ForTaps<Avx2>(taps);
#endif
    return BaselineMixRowsFor(taps);
}

MixFunction BaselineMixRowsFor(int taps) {
    return ForTaps<Baseline>(taps);
}

}  // namespace tz::resample
