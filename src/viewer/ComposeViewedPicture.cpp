#include "viewer/ComposeViewedPicture.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tz {
namespace {

// numerator / denominator rounded to nearest, halves to even; both non-negative.
uint32_t DivideRounded(uint32_t numerator, uint32_t denominator) {
    const uint32_t quotient = numerator / denominator;
    const uint32_t twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && (quotient & 1)))
        return quotient + 1;
    return quotient;
}

uint8_t AlphaOf(const Picture& picture, const uint8_t* pixel) {
    return picture.Format() == PixelFormat::Bgra32 ? pixel[3] : 255;
}

constexpr uint32_t kFull = 255 * 255;  // weights are kept in 255ths of 255ths, exactly

uint8_t Blend(uint32_t mosaic, uint32_t overlay, uint32_t weight) {
    return static_cast<uint8_t>(DivideRounded(mosaic * weight + overlay * (kFull - weight), kFull));
}

// An opaque mosaic byte m over o: round((m (255 - p) + o p) / 255), the weights above divided
// by 255. No such sum divided by 255 ends in a half, so adding 127 and cutting rounds, and for
// x below 65535, x div 255 is (x + 1 + x div 256) div 256.
uint8_t BlendOpaque(uint32_t m, uint32_t o, uint32_t p) {
    const uint32_t x = m * (255 - p) + o * p + 127;
    return static_cast<uint8_t>((x + 1 + (x >> 8)) >> 8);
}

// BlendOpaque over runs of bytes of two 24-bit rows, sixteen at a time where the processor can.
void BlendOpaqueBytes(const uint8_t* m, const uint8_t* o, uint8_t* out, size_t bytes, uint32_t p) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i mosaicWeight = _mm_set1_epi16(static_cast<short>(255 - p));
    const __m128i overlayWeight = _mm_set1_epi16(static_cast<short>(p));
    const __m128i half = _mm_set1_epi16(127 + 1);
    auto blend = [&](__m128i mosaic, __m128i overlay) {
        // Lanes stay below 65536: at most 255 x 255 + 128 + 254.
        const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(mosaic, mosaicWeight),
                                                      _mm_mullo_epi16(overlay, overlayWeight)),
                                        half);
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
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < bytes; ++i)
        out[i] = BlendOpaque(m[i], o[i], p);
}

#if defined(__x86_64__)
// The sixteen-bit lanes of BlendOpaqueBytes, sixteen at a time.
__attribute__((target("avx2"))) inline __m256i BlendWords(__m256i mosaic, __m256i overlay,
                                                          uint32_t p) {
    const __m256i x = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(mosaic, _mm256_set1_epi16(static_cast<short>(255 - p))),
                         _mm256_mullo_epi16(overlay, _mm256_set1_epi16(static_cast<short>(p)))),
        _mm256_set1_epi16(127 + 1));
    const __m256i sum = _mm256_sub_epi16(x, _mm256_set1_epi16(1));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(sum, 8)), 8);
}

// The same operations on 32 bytes at a time, the rest left to BlendOpaqueBytes.
__attribute__((target("avx2"))) void BlendOpaqueBytesAvx2(const uint8_t* m, const uint8_t* o,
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
    BlendOpaqueBytes(m + i, o + i, out + i, bytes - i, p);
}
#endif

using BlendFunction = void (*)(const uint8_t*, const uint8_t*, uint8_t*, size_t, uint32_t);

BlendFunction FastestBlend() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) return BlendOpaqueBytesAvx2;
#endif
    return BlendOpaqueBytes;
}

// M over O as the Workspace's layers and blend bar give them, one row at a time.
class Composition {
  public:
    explicit Composition(const Workspace& work)
        : mosaic_(work.MosaicLayer.Bitmap),
          overlay_(work.OverlayLayer.Bitmap),
          overlap_(std::min(mosaic_.Width(), overlay_.Width())),
          p_(std::clamp(work.BlendBar.Position, 0, 100)),
          blendBytes_(FastestBlend()) {}

    int Width() const { return mosaic_.Width(); }
    int Height() const { return mosaic_.Height(); }

    // Row y: M over O for the first `overlap_` columns, M as it is after them.
    void Row(int y, uint8_t* out) const {
        const int mosaicStep = mosaic_.BytesPerPixel();
        const int overlayStep = overlay_.BytesPerPixel();
        const uint8_t* m = mosaic_.Row(y);
        const uint8_t* o = y < overlay_.Height() ? overlay_.Row(y) : nullptr;
        const auto p = static_cast<uint32_t>(p_);
        int x = 0;
        if (o && mosaicStep == 3 && overlayStep == 3) {  // opaque, and both rows packed alike
            blendBytes_(m, o, out, static_cast<size_t>(overlap_) * 3, p);
            x = overlap_;
            m += static_cast<size_t>(overlap_) * 3;
            out += static_cast<size_t>(overlap_) * 3;
        }
        for (; x < mosaic_.Width(); ++x, m += mosaicStep, out += 3) {
            if (o && x < overlap_) {
                const uint8_t alpha = AlphaOf(mosaic_, m);
                for (int c = 0; c < 3; ++c) {
                    out[c] = alpha == 255 ? BlendOpaque(m[c], o[c], p)
                                          : Blend(m[c], o[c], uint32_t{alpha} * (255 - p));
                }
                o += overlayStep;
            } else {
                std::copy(m, m + 3, out);
            }
        }
    }

  private:
    const Picture& mosaic_;
    const Picture& overlay_;
    int overlap_;
    int p_;
    BlendFunction blendBytes_;
};

}  // namespace

void BlendOpaqueRow(const uint8_t* mosaic, const uint8_t* overlay, uint8_t* out, size_t bytes,
                    int p) {
    static const BlendFunction blend = FastestBlend();
    blend(mosaic, overlay, out, bytes, static_cast<uint32_t>(std::clamp(p, 0, 100)));
}

Status ComposeViewedPicture(const Workspace& work, Picture& dest) {
    const Composition composition(work);
    try {
        dest.SetSize(composition.Width(), composition.Height(), PixelFormat::Bgr24);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory for the viewed picture");
    }
#pragma omp parallel for schedule(static)
    for (int y = 0; y < composition.Height(); ++y)
        composition.Row(y, dest.Row(y));
    return Status::Ok();
}

PictureBands ComposedBands(const Workspace& work) {
    const Composition composition(work);
    return {composition.Width(),
            composition.Height(),
            [composition](int top, Picture& rows) {
                for (int y = 0; y < rows.Height(); ++y)
                    composition.Row(top + y, rows.Row(y));
            },
            {}};
}

}  // namespace tz
