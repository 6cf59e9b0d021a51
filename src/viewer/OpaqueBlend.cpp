/*
 * Blends runs of opaque mosaic bytes with overlay bytes at position p, one output byte per input
 * byte. A plain loop over BlendOpaque does this, and so do SSE2 and AVX2 versions of the same
 * arithmetic. BestVariant picks one variant from kBlendBytesVariants. Each vector version blends
 * whole 16- or 32-byte blocks and hands the rest to the next narrower version. out may equal m,
 * since each block is read before it is written.
 */
#include "viewer/OpaqueBlend.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tz {
namespace {

void PlainBlendBytes(const uint8_t* m, const uint8_t* o, uint8_t* out, size_t bytes, uint32_t p) {
    for (size_t i = 0; i < bytes; ++i)
        out[i] = BlendOpaque(m[i], o[i], p);
}

#if defined(__x86_64__)
// BlendOpaque's operations in sixteen-bit lanes, sixteen bytes at a time.
void Sse2BlendBytes(const uint8_t* m, const uint8_t* o, uint8_t* out, size_t bytes, uint32_t p) {
    size_t i = 0;
    const __m128i zero = _mm_setzero_si128();
    // The two weights add up to 255, so each weighted sum is at most 255 x 255.
    const __m128i mosaicWeight = _mm_set1_epi16(static_cast<short>(255 - p));
    const __m128i overlayWeight = _mm_set1_epi16(static_cast<short>(p));
    const __m128i half = _mm_set1_epi16(127 + 1);
    auto blend = [&](__m128i mosaic, __m128i overlay) {
        // Lanes stay below 65536: at most 255 x 255 + 128 + 254.
        const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(mosaic, mosaicWeight),
                                                      _mm_mullo_epi16(overlay, overlayWeight)),
                                        half);
        // E.g. M 200, O 100 and p 100: x = 41128, sum >> 8 = 160, and (41128 + 160) >> 8 = 161,
        // where 41000 / 255 is 160.8.
        const __m128i sum = _mm_sub_epi16(x, _mm_set1_epi16(1));
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(sum, 8)), 8);
    };
    for (; i + 16 <= bytes; i += 16) {
        const __m128i mosaic = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i));
        const __m128i overlay = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + i));
        const __m128i low =
            blend(_mm_unpacklo_epi8(mosaic, zero), _mm_unpacklo_epi8(overlay, zero));
        const __m128i high =
            blend(_mm_unpackhi_epi8(mosaic, zero), _mm_unpackhi_epi8(overlay, zero));
        // packus saturates to 0..255, but the shifted lanes are at most 65407 >> 8 = 255 already.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
    // The fewer than 16 remaining bytes, or the whole run when it is shorter than 16 bytes.
    PlainBlendBytes(m + i, o + i, out + i, bytes - i, p);
}

// The sixteen-bit lanes of Sse2BlendBytes, sixteen at a time.
__attribute__((target("avx2"))) inline __m256i BlendWords(__m256i mosaic, __m256i overlay,
                                                          uint32_t p) {
    const __m256i x = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(mosaic, _mm256_set1_epi16(static_cast<short>(255 - p))),
                         _mm256_mullo_epi16(overlay, _mm256_set1_epi16(static_cast<short>(p)))),
        _mm256_set1_epi16(127 + 1));
    const __m256i sum = _mm256_sub_epi16(x, _mm256_set1_epi16(1));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(sum, 8)), 8);
}

// The same operations on 32 bytes at a time, the rest left to Sse2BlendBytes.
__attribute__((target("avx2"))) void Avx2BlendBytes(const uint8_t* m, const uint8_t* o,
                                                    uint8_t* out, size_t bytes, uint32_t p) {
    size_t i = 0;
    const __m256i zero = _mm256_setzero_si256();
    for (; i + 32 <= bytes; i += 32) {
        const __m256i mosaic = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + i));
        const __m256i overlay = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o + i));
        // Unpacking and packing both work within 128-bit halves, so the bytes keep their order.
        const __m256i low =
            BlendWords(_mm256_unpacklo_epi8(mosaic, zero), _mm256_unpacklo_epi8(overlay, zero), p);
        const __m256i high =
            BlendWords(_mm256_unpackhi_epi8(mosaic, zero), _mm256_unpackhi_epi8(overlay, zero), p);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
    }
    // The tail of fewer than 32 bytes may still hold one 16-byte block for the SSE2 loop.
    Sse2BlendBytes(m + i, o + i, out + i, bytes - i, p);
}
#endif

// Each entry gives its variant's name, the CPU feature it needs (0 for none) and its function.
const KernelVariant<BlendBytesFunction> kBlendBytesVariants[] = {
    {"plain", 0, PlainBlendBytes},
#if defined(__x86_64__)
    {"sse2", cpu::Sse2, Sse2BlendBytes},
    {"avx2", cpu::Avx2, Avx2BlendBytes},
#endif
};

}  // namespace

void BlendOpaqueBytes(const uint8_t* m, const uint8_t* o, uint8_t* out, size_t bytes, uint32_t p) {
    // The choice is made on the first call only; C++ runs this initialisation once even when rows
    // are composed in parallel.
    static const BlendBytesFunction blend = BestVariant(kBlendBytesVariants);
    blend(m, o, out, bytes, p);
}

std::vector<KernelVariant<BlendBytesFunction>> BlendOpaqueBytesVariants() {
    return AllowedVariants(kBlendBytesVariants);
}

}  // namespace tz
