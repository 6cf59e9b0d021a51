#include "app/ComposeViewedPicture.h"

#include <algorithm>
#include <cstdint>
#include <new>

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

// One row of M over O for the first `overlap` columns, M as it is after them.
void ComposeRow(const Picture& mosaic, const Picture& overlay, int y, int overlap, int p,
                uint8_t* out) {
    constexpr uint32_t kFull = 255 * 255;  // weights are kept in 255ths of 255ths, exactly
    const int mosaicStep = mosaic.BytesPerPixel();
    const int overlayStep = overlay.BytesPerPixel();
    const uint8_t* m = mosaic.Row(y);
    const uint8_t* o = y < overlay.Height() ? overlay.Row(y) : nullptr;
    for (int x = 0; x < mosaic.Width(); ++x, m += mosaicStep, out += 3) {
        if (o && x < overlap) {
            const uint32_t weight = uint32_t{AlphaOf(mosaic, m)} * uint32_t(255 - p);
            for (int c = 0; c < 3; ++c) {
                out[c] = static_cast<uint8_t>(
                    DivideRounded(m[c] * weight + o[c] * (kFull - weight), kFull));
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
#pragma omp parallel for schedule(static)
    for (int y = 0; y < mosaic.Height(); ++y)
        ComposeRow(mosaic, overlay, y, overlap, p, dest.Row(y));
    return Status::Ok();
}

}  // namespace tz
