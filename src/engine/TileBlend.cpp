/*
 * Blends tile bytes over picture bytes, keeping a percentage of the picture and rounding halves to
 * even. BlendTileRow picks one row function from kTileRowVariants on its first call and runs it
 * for every later row. The SSE2 form does sixteen bytes per step and hands the leftover tail to
 * the plain loop. Both forms use the same quotient and the same half-to-even rounding as
 * BlendTileByte.
 */
#include "engine/TileBlend.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace tz {
namespace {

void PlainTileRow(int share, const uint8_t* tile, uint8_t* under, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i)
        under[i] = BlendTileByte(share, under[i], tile[i]);
}

#if defined(__x86_64__)
// Sixteen bytes at a time: the sums fit 16-bit lanes (at most 25500), and for those,
// x div 100 = (x * 5243) div 2^19.
void Sse2TileRow(int share, const uint8_t* tile, uint8_t* under, size_t bytes) {
    size_t i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i underWeight = _mm_set1_epi16(static_cast<short>(share));
    const __m128i tileWeight = _mm_set1_epi16(static_cast<short>(100 - share));
    const __m128i magic = _mm_set1_epi16(5243);
    const __m128i hundred = _mm_set1_epi16(100);
    const __m128i fifty = _mm_set1_epi16(50);
    const __m128i one = _mm_set1_epi16(1);
    auto blend = [&](__m128i u, __m128i t) {
        const __m128i sum =
            _mm_add_epi16(_mm_mullo_epi16(u, underWeight), _mm_mullo_epi16(t, tileWeight));
        // mulhi keeps the top 16 bits of the product and the further shift by 3 makes 19 in all:
        // 12345 x 5243 >> 19 = 123, leaving a rest of 45, so no rounding up.
        const __m128i quotient = _mm_srli_epi16(_mm_mulhi_epu16(sum, magic), 3);
        const __m128i rest = _mm_sub_epi16(sum, _mm_mullo_epi16(quotient, hundred));
        // Up when the rest is above 50, or 50 with an odd quotient (rests are below 100).
        const __m128i above = _mm_cmpgt_epi16(rest, fifty);
        const __m128i tie = _mm_and_si128(_mm_cmpeq_epi16(rest, fifty),
                                          _mm_cmpeq_epi16(_mm_and_si128(quotient, one), one));
        return _mm_sub_epi16(quotient, _mm_or_si128(above, tie));  // a true lane is -1
    };
    for (; i + 16 <= bytes; i += 16) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile + i));
        const __m128i low = blend(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(t, zero));
        const __m128i high = blend(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(t, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(under + i), _mm_packus_epi16(low, high));
    }
    PlainTileRow(share, tile + i, under + i, bytes - i);
}
#endif

const KernelVariant<TileRowFunction> kTileRowVariants[] = {
    {"plain", 0, PlainTileRow},
#if defined(__x86_64__)
    {"sse2", cpu::Sse2, Sse2TileRow},
#endif
};

}  // namespace

uint8_t BlendTileByte(int share, uint8_t under, uint8_t tile) {
    const int sum = share * under + (100 - share) * tile;
    const int quotient = sum / 100, rest = sum % 100;
    // With share 50, under 1 and tile 2 the sum is 150: quotient 1 is odd with rest 50, so the
    // result is 2. With under 1 and tile 0 the sum is 50: quotient 0 is even, so the result is 0.
    return static_cast<uint8_t>(quotient + (rest > 50 || (rest == 50 && quotient % 2 == 1)));
}

void BlendTileRow(int share, const uint8_t* tile, uint8_t* under, size_t bytes) {
    // A function-local static, so the variant is chosen once, on the first call, and kept for
    // every later row.
    static const TileRowFunction blend = BestVariant(kTileRowVariants);
    blend(share, tile, under, bytes);
}

std::vector<KernelVariant<TileRowFunction>> TileBlendVariants() {
    return AllowedVariants(kTileRowVariants);
}

}  // namespace tz
