#include "resample/MixRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tz::resample {
namespace {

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
void PlainMixRows(const int32_t* const* rows, const double* weights, int runtimeTaps, double scale,
                  size_t count, uint8_t* out) {
    MixRest(rows, weights, Taps > 0 ? Taps : runtimeTaps, scale, 0, count, out);
}

#if defined(__x86_64__)
// Four values at a time, two doubles a vector.
template <int Taps>
void Sse2MixRows(const int32_t* const* rows, const double* weights, int runtimeTaps, double scale,
                 size_t count, uint8_t* out) {
    const int taps = Taps > 0 ? Taps : runtimeTaps;
    size_t i = 0;
    const __m128d scaleBy = _mm_set1_pd(scale);
    for (; i + 4 <= count; i += 4) {
        __m128d low = _mm_setzero_pd(), high = _mm_setzero_pd();
        for (int t = 0; t < taps; ++t) {
            const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[t] + i));
            const __m128d weight = _mm_set1_pd(weights[t]);
            low = _mm_add_pd(low, _mm_mul_pd(_mm_cvtepi32_pd(values), weight));
            high = _mm_add_pd(high, _mm_mul_pd(_mm_cvtepi32_pd(_mm_srli_si128(values, 8)), weight));
        }
        // Rounds to nearest, halves to even (the default rounding mode), then saturates.
        const __m128i whole = _mm_unpacklo_epi64(_mm_cvtpd_epi32(_mm_mul_pd(low, scaleBy)),
                                                 _mm_cvtpd_epi32(_mm_mul_pd(high, scaleBy)));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(whole, whole), whole);
        const int packed = _mm_cvtsi128_si32(bytes);
        std::memcpy(out + i, &packed, 4);
    }
    MixRest(rows, weights, taps, scale, i, count, out);
}

// The wide routines take the power-of-two scale into the weights, w_t x scale, and start the
// sums from the first tap's product: every product and partial sum is then the plain one's scaled
// by a power of two, exactly, so each rounds to the same double and the results are the same.
// The products are exact, so a multiplication fused with an addition would give them too.

// row[at .. at + 4) times `weight`, as doubles.
__attribute__((target("avx2"))) inline __m256d Product(const int32_t* row, size_t at,
                                                       double weight) {
    const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
    return _mm256_mul_pd(_mm256_cvtepi32_pd(values), _mm256_set1_pd(weight));
}

// row[at .. at + 8) times `weight`, as doubles. The zero-masked conversions keep every lane;
// GCC 12's plain forms start from an undefined vector that its warnings take for a fault.
__attribute__((target("avx512f"))) inline __m512d WideProduct(const int32_t* row, size_t at,
                                                              double weight) {
    const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + at));
    return _mm512_mul_pd(_mm512_maskz_cvtepi32_pd(0xFF, values), _mm512_set1_pd(weight));
}

// Eight values at a time, four doubles a vector.
template <int Taps>
__attribute__((target("avx2"))) void Avx2MixRows(const int32_t* const* rows, const double* weights,
                                                 int runtimeTaps, double scale, size_t count,
                                                 uint8_t* out) {
    const int taps = Taps > 0 ? Taps : runtimeTaps;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256d low = Product(rows[0], i, weights[0] * scale);
        __m256d high = Product(rows[0], i + 4, weights[0] * scale);
        for (int t = 1; t < taps; ++t) {
            low = _mm256_add_pd(low, Product(rows[t], i, weights[t] * scale));
            high = _mm256_add_pd(high, Product(rows[t], i + 4, weights[t] * scale));
        }
        const __m128i words = _mm_packs_epi32(_mm256_cvtpd_epi32(low), _mm256_cvtpd_epi32(high));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, words));
    }
    MixRest(rows, weights, taps, scale, i, count, out);
}

// Sixteen values at a time, eight doubles a vector.
template <int Taps>
__attribute__((target("avx512f,avx512bw"))) void Avx512MixRows(const int32_t* const* rows,
                                                               const double* weights,
                                                               int runtimeTaps, double scale,
                                                               size_t count, uint8_t* out) {
    const int taps = Taps > 0 ? Taps : runtimeTaps;
    // The packs work within 128-bit lanes: this puts the four groups of four bytes in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        __m512d low = WideProduct(rows[0], i, weights[0] * scale);
        __m512d high = WideProduct(rows[0], i + 8, weights[0] * scale);
        for (int t = 1; t < taps; ++t) {
            low = _mm512_add_pd(low, WideProduct(rows[t], i, weights[t] * scale));
            high = _mm512_add_pd(high, WideProduct(rows[t], i + 8, weights[t] * scale));
        }
        const __m256i words = _mm256_packs_epi32(_mm512_maskz_cvtpd_epi32(0xFF, low),
                                                 _mm512_maskz_cvtpd_epi32(0xFF, high));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(words, words), order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(bytes));
    }
    MixRest(rows, weights, taps, scale, i, count, out);
}
#endif

template <int Taps>
const KernelVariant<MixFunction> kMixRowsVariants[] = {
    {"plain", 0, PlainMixRows<Taps>},
#if defined(__x86_64__)
    {"sse2", cpu::Sse2, Sse2MixRows<Taps>},
    {"avx2", cpu::Avx2, Avx2MixRows<Taps>},
    {"avx512", cpu::Avx512F | cpu::Avx512BW, Avx512MixRows<Taps>},
#endif
};

// `use` applied to the variants for `taps` rows: those of 2 to 4 rows have the number fixed.
template <class Use>
auto WithVariantsFor(int taps, const Use& use) {
    switch (taps) {
        case 2:
            return use(kMixRowsVariants<2>);
        case 3:
            return use(kMixRowsVariants<3>);
        case 4:
            return use(kMixRowsVariants<4>);
        default:
            return use(kMixRowsVariants<0>);
    }
}

}  // namespace

MixFunction MixRowsFor(int taps) {
    return WithVariantsFor(taps, [](const auto& variants) { return BestVariant(variants); });
}

std::vector<KernelVariant<MixFunction>> MixRowsVariants(int taps) {
    return WithVariantsFor(taps, [](const auto& variants) { return AllowedVariants(variants); });
}

}  // namespace tz::resample
