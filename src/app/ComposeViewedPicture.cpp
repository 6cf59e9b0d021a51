#include "app/ComposeViewedPicture.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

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

// Every blended byte of an opaque mosaic pixel over the overlay, at [mosaic * 256 + overlay]:
// the weight is the same for all of them, and a look-up is much cheaper than the division.
std::vector<uint8_t> OpaqueBlendTable(int p) {
    std::vector<uint8_t> table(256 * 256);
    const uint32_t weight = 255 * uint32_t(255 - p);
    for (uint32_t m = 0; m < 256; ++m)
        for (uint32_t o = 0; o < 256; ++o)
            table[m * 256 + o] = Blend(m, o, weight);
    return table;
}

// One row of M over O for the first `overlap` columns, M as it is after them.
void ComposeRow(const Picture& mosaic, const Picture& overlay, int y, int overlap, int p,
                const uint8_t* opaque, uint8_t* out) {
    const int mosaicStep = mosaic.BytesPerPixel();
    const int overlayStep = overlay.BytesPerPixel();
    const uint8_t* m = mosaic.Row(y);
    const uint8_t* o = y < overlay.Height() ? overlay.Row(y) : nullptr;
    for (int x = 0; x < mosaic.Width(); ++x, m += mosaicStep, out += 3) {
        if (o && x < overlap) {
            const uint8_t alpha = AlphaOf(mosaic, m);
            for (int c = 0; c < 3; ++c) {
                out[c] = alpha == 255 ? opaque[size_t{m[c]} << 8 | o[c]]
                                      : Blend(m[c], o[c], uint32_t{alpha} * uint32_t(255 - p));
            }
            o += overlayStep;
        } else {
            std::copy(m, m + 3, out);
        }
    }
}

}  // namespace

Status ComposeViewedPicture(const Workspace& work, Picture& dest) {
    const Picture& mosaic = work.MosaicLayer.Bitmap;
    const Picture& overlay = work.OverlayLayer.Bitmap;
    const int p = std::clamp(work.BlendBar.Position, 0, 100);
    try {
        dest.SetSize(mosaic.Width(), mosaic.Height(), PixelFormat::Bgr24);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory for the viewed picture");
    }
    const int overlap = std::min(mosaic.Width(), overlay.Width());
    const std::vector<uint8_t> opaque = OpaqueBlendTable(p);
#pragma omp parallel for schedule(static)
    for (int y = 0; y < mosaic.Height(); ++y)
        ComposeRow(mosaic, overlay, y, overlap, p, opaque.data(), dest.Row(y));
    return Status::Ok();
}

}  // namespace tz
