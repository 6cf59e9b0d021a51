/*
 * Filters one source row of 3 or 4 channels across with a two-tap weight table, either value by
 * value through AcrossRow or, on AVX-512 VBMI processors, sixteen values at a time with byte
 * permutations. The constructor builds the per-group tables the permuting form needs, and sets
 * usable_ only when every group's taps fit its 64-byte window. Filter calls whichever form
 * BestVariant picked from kVariants at construction.
 */
#include "resample/TwoTapAcross.h"

#include "resample/AcrossRow.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tz::resample {

// The plain form needs no processor features; the permuting form needs AVX-512 F, BW and VBMI and
// exists only in x86-64 builds.
const KernelVariant<TwoTapAcross::FilterFunction> TwoTapAcross::kVariants[] = {
    {"plain", 0, &TwoTapAcross::FilterPlain},
#if defined(__x86_64__)
    {"avx512vbmi", cpu::Avx512F | cpu::Avx512BW | cpu::Avx512Vbmi,
     &TwoTapAcross::FilterByteShuffles},
#endif
};

TwoTapAcross::TwoTapAcross(const AxisWeights& horizontal, int channels, size_t sourceRowBytes)
    : filter_(BestVariant(kVariants)),
      horizontal_(horizontal),
      channels_(channels),
      values_(horizontal.first.size() * static_cast<size_t>(channels)),
      rowBytes_(sourceRowBytes) {
    // Any other shape leaves usable_ false and the tables empty.
    if (horizontal.taps != 2 || values_ == 0 || (channels != 3 && channels != 4)) return;
    // Rounded up: 40 values give 3 groups. The tables are padded to whole groups, so the last
    // group's loads stay inside them; padded weights are 0.
    const size_t groups = (values_ + kGroup - 1) / kGroup;
    windowStart_.resize(groups);
    firstTap_.assign(groups * kWindow, 0);
    firstWeight_.assign(groups * kGroup, 0);
    secondWeight_.assign(groups * kGroup, 0);
    for (size_t i = 0; i < values_; ++i) {
        const size_t x = i / channels_, c = i % channels_;
        const size_t g = i / kGroup;
        // The byte offset in the row of channel c of the value's first-tap pixel.
        const size_t tap = static_cast<size_t>(horizontal.first[x]) * channels_ + c;
        // The group's first pixel has the smallest first tap: the table never goes backwards.
        if (i % kGroup == 0) windowStart_[g] = static_cast<uint32_t>(tap - c);
        // The second tap lies channels_ bytes further on, and a byte permutation can only index
        // 0..63, so it too must fall inside the window.
        if (tap < windowStart_[g] || tap + channels_ - windowStart_[g] >= kWindow) return;
        // Only byte 0 of each 32-bit lane is set, so adding channels_ as a 32-bit number later
        // changes only that byte.
        firstTap_[g * kWindow + 4 * (i % kGroup)] = static_cast<uint8_t>(tap - windowStart_[g]);
        firstWeight_[i] = horizontal.weights[2 * x];
        secondWeight_[i] = horizontal.weights[2 * x + 1];
    }
    usable_ = true;
}

std::vector<KernelVariant<TwoTapAcross::FilterFunction>> TwoTapAcross::Variants() {
    return AllowedVariants(kVariants);
}

// Any channel count other than 4 takes the 3-channel form.
void TwoTapAcross::FilterPlain(const uint8_t* row, int32_t* out) const {
    if (channels_ == 4) return AcrossRow<4, 2>(row, horizontal_, out);
    AcrossRow<3, 2>(row, horizontal_, out);
}

#if defined(__x86_64__)
// The zero-masked forms keep every lane; GCC 12's plain forms of some of these start from an
// undefined vector that its warnings take for a fault.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void TwoTapAcross::FilterByteShuffles(
    const uint8_t* row, int32_t* out) const {
    constexpr __mmask64 kLowBytes = 0x1111111111111111;  // byte 0 of each 32-bit value
    constexpr __mmask16 kAll = 0xFFFF;
    // Each value's second tap lies one pixel, that is channels_ bytes, after its first.
    const __m512i second = _mm512_set1_epi32(channels_);
    for (size_t g = 0, i = 0; i < values_; ++g, i += kGroup) {
        const size_t start = windowStart_[g];
        const size_t inRow = rowBytes_ - start;  // never reads past the row
        // The loaded bytes past the mask read as zero, so a window near the row's end holds no
        // bytes from beyond it.
        const __mmask64 load = inRow >= kWindow ? ~__mmask64{0} : (__mmask64{1} << inRow) - 1;
        const __m512i window = _mm512_maskz_loadu_epi8(load, row + start);
        const __m512i first = _mm512_loadu_si512(&firstTap_[g * kWindow]);
        // Each lane gets the window byte at its first tap, widened to 32 bits.
        const __m512i a = _mm512_maskz_permutexvar_epi8(kLowBytes, first, window);
        const __m512i b =
            _mm512_maskz_permutexvar_epi8(kLowBytes, _mm512_add_epi32(first, second), window);
        // At most 255 times the weights' total (2^23 at most): below 2^31, as in the plain filter.
        const __m512i sum = _mm512_add_epi32(
            _mm512_maskz_mullo_epi32(kAll, a, _mm512_loadu_si512(&firstWeight_[i])),
            _mm512_maskz_mullo_epi32(kAll, b, _mm512_loadu_si512(&secondWeight_[i])));
        const size_t left = values_ - i;
        // Only the real values of a last, partial group are written: with 40 values the third
        // group has 8 left and stores mask 0xFF.
        const __mmask16 store = left >= kGroup ? kAll : static_cast<__mmask16>((1u << left) - 1);
        _mm512_mask_storeu_epi32(out + i, store, sum);
    }
}
#endif

}  // namespace tz::resample
