#include "engine/ColourDifference.h"

#include <algorithm>
#include <cstdlib>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tz {
namespace {

void PlainDifferences(std::span<const BlockSignature> tiles, const BlockSignature& cell,
                      std::span<uint16_t> differences) {
    for (size_t i = 0; i < tiles.size(); ++i)
        differences[i] = static_cast<uint16_t>(ColourDifference(tiles[i], cell));
}

#if defined(__x86_64__)
// Two signatures at a time: each 32-byte signature gives two 16-byte absolute-difference sums
// of two 64-bit lanes each; the padding bytes are 0 in both and add nothing.
void Sse2Differences(std::span<const BlockSignature> tiles, const BlockSignature& cell,
                     std::span<uint16_t> differences) {
    const __m128i cellLow = _mm_load_si128(reinterpret_cast<const __m128i*>(cell.Values.data()));
    const __m128i cellHigh =
        _mm_load_si128(reinterpret_cast<const __m128i*>(cell.Values.data() + 16));
    auto lanes = [&](const BlockSignature& tile) {
        const auto* bytes = reinterpret_cast<const __m128i*>(tile.Values.data());
        return _mm_add_epi64(_mm_sad_epu8(_mm_load_si128(bytes), cellLow),
                             _mm_sad_epu8(_mm_load_si128(bytes + 1), cellHigh));
    };
    size_t i = 0;
    for (; i + 1 < tiles.size(); i += 2) {
        const __m128i a = lanes(tiles[i]), b = lanes(tiles[i + 1]);
        // [a0 + a1, b0 + b1] in the two 64-bit lanes.
        const __m128i sums = _mm_add_epi64(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        differences[i] = static_cast<uint16_t>(_mm_cvtsi128_si32(sums));
        differences[i + 1] = static_cast<uint16_t>(_mm_extract_epi16(sums, 4));
    }
    PlainDifferences(tiles.subspan(i), cell, differences.subspan(i));
}

// The absolute-difference sums of the signatures 2 v and 2 v + 1 of a group of `here` from
// `bytes` against the cell (twice over in `cells`); signatures at or past `here` are not read.
__attribute__((target("avx512f,avx512bw"))) inline __m512i PairSums(const char* bytes, unsigned v,
                                                                    size_t here, __m512i cells) {
    const size_t first = 2 * v;
    const __mmask64 load =
        (first < here ? 0xFFFFFFFFull : 0) | (first + 1 < here ? 0xFFFFFFFF00000000ull : 0);
    return _mm512_sad_epu8(_mm512_maskz_loadu_epi8(load, bytes + 64 * v), cells);
}

// Eight signatures at a time, two to a 64-byte vector. A signature's absolute-difference sum
// comes in four 64-bit parts below 2^11; the parts of the four vectors are packed side by side
// in 16-bit fields (a whole sum, at most 6885, still fits one) and added up across each half.
// The zero-masked forms of the operations, with every lane kept, do the same as the plain ones;
// GCC 12's plain forms start from an undefined vector that its warnings take for a fault.
__attribute__((target("avx512f,avx512bw"))) void Avx512Differences(
    std::span<const BlockSignature> tiles, const BlockSignature& cell,
    std::span<uint16_t> differences) {
    constexpr __mmask8 kAll = 0xFF;
    const __m512i cells = _mm512_maskz_broadcast_i64x4(
        kAll, _mm256_load_si256(reinterpret_cast<const __m256i*>(cell.Values.data())));
    // Then word 16 h + f holds the sum of signature 2 f + h of the eight (h the 256-bit half,
    // f the field); this puts them in order.
    const __m512i order = _mm512_set_epi16(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 0, 0, 0, 19, 3, 18, 2, 17, 1, 16, 0);
    // The last group may hold fewer than eight: the signatures past the end are neither read
    // (masked loads) nor written.
    for (size_t i = 0; i < tiles.size(); i += 8) {
        const size_t here = std::min<size_t>(8, tiles.size() - i);
        const auto* bytes = reinterpret_cast<const char*>(tiles[i].Values.data());
        __m512i packed = PairSums(bytes, 0, here, cells);
        for (unsigned v = 1; v < 4; ++v) {
            const __m512i sums = PairSums(bytes, v, here, cells);
            packed = _mm512_or_si512(packed, _mm512_maskz_slli_epi64(kAll, sums, 16 * v));
        }
        // The two 64-bit parts of each 128-bit lane, then the two lanes of each half.
        packed =
            _mm512_add_epi64(packed, _mm512_maskz_shuffle_epi32(0xFFFF, packed, _MM_PERM_BADC));
        packed = _mm512_add_epi64(packed,
                                  _mm512_maskz_shuffle_i64x2(kAll, packed, packed, _MM_PERM_CDAB));
        _mm512_mask_storeu_epi16(&differences[i], static_cast<__mmask32>((1u << here) - 1),
                                 _mm512_permutexvar_epi16(order, packed));
    }
}
#endif

const KernelVariant<DifferencesFunction> kDifferenceVariants[] = {
    {"plain", 0, PlainDifferences},
#if defined(__x86_64__)
    {"sse2", cpu::Sse2, Sse2Differences},
    {"avx512", cpu::Avx512F | cpu::Avx512BW, Avx512Differences},
#endif
};

}  // namespace

int ColourDifference(const BlockSignature& a, const BlockSignature& b) {
    int sum = 0;
    for (int i = 0; i < BlockSignature::kValues; ++i)
        sum += std::abs(a.Values[i] - b.Values[i]);
    return sum;
}

void ColourDifferences(std::span<const BlockSignature> tiles, const BlockSignature& cell,
                       std::span<uint16_t> differences) {
    static const DifferencesFunction best = BestVariant(kDifferenceVariants);
    best(tiles, cell, differences);
}

std::vector<KernelVariant<DifferencesFunction>> ColourDifferenceVariants() {
    return AllowedVariants(kDifferenceVariants);
}

}  // namespace tz
