#include "engine/ColourDifference.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tz {

int ColourDifference(const BlockSignature& a, const BlockSignature& b) {
    int sum = 0;
    for (int i = 0; i < BlockSignature::kValues; ++i)
        sum += std::abs(a.Values[i] - b.Values[i]);
    return sum;
}

#if defined(__SSE2__)

// Two signatures at a time: each 32-byte signature gives two 16-byte absolute-difference sums
// of two 64-bit lanes each; the padding bytes are 0 in both and add nothing.
void ColourDifferences(std::span<const BlockSignature> tiles, const BlockSignature& cell,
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
    if (i < tiles.size()) differences[i] = static_cast<uint16_t>(ColourDifference(tiles[i], cell));
}

#else

void ColourDifferences(std::span<const BlockSignature> tiles, const BlockSignature& cell,
                       std::span<uint16_t> differences) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        differences[i] = static_cast<uint16_t>(ColourDifference(tiles[i], cell));
    }
}

#endif

}  // namespace tz
