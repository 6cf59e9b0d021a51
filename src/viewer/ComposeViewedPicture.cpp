/*
 * Composes the viewed picture, the mosaic layer over the overlay layer at the blend bar's
 * position, for three callers: the whole picture filled in parallel, bands handed to a writer, and
 * row spans for a partial reader. All three go through Composition::Row, so they produce the same
 * bytes. Runs of opaque 24-bit pixels go to BlendOpaqueBytes, and other pixels are blended one by
 * one.
 */
#include "viewer/ComposeViewedPicture.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "viewer/OpaqueBlend.h"

namespace tz {
namespace {

// numerator / denominator rounded to nearest, halves to even; both non-negative.
uint32_t DivideRounded(uint32_t numerator, uint32_t denominator) {
    const uint32_t quotient = numerator / denominator;
    // E.g. 7 / 2: the quotient is 3 and twiceRest 2 equals the denominator; 3 is odd, so the
    // result is 4. 5 / 2 stays 2.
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
    // The sum is at most 255 x 65025, which fits in 32 bits. E.g. M 200, O 100 and weight 128 x
    // 255 = 32640 give 9,766,500 / 65025, which rounds to 150.
    return static_cast<uint8_t>(DivideRounded(mosaic * weight + overlay * (kFull - weight), kFull));
}

// M over O as the Workspace's layers and blend bar give them, one row at a time.
class Composition {
  public:
    // Holds references to the two layer pictures, not copies; a copy of a Composition refers to
    // the same pictures.
    explicit Composition(const Workspace& work)
        : mosaic_(work.MosaicLayer.Bitmap),
          overlay_(work.OverlayLayer.Bitmap),
          overlap_(std::min(mosaic_.Width(), overlay_.Width())),
          p_(std::clamp(work.BlendBar.Position, 0, 100)) {}

    int Width() const { return mosaic_.Width(); }
    int Height() const { return mosaic_.Height(); }

    // Columns [left, right) of row y into `out`: M over O for the first `overlap_` columns, M as
    // it is after them.
    void Row(int y, int left, int right, uint8_t* out) const {
        const int mosaicStep = mosaic_.BytesPerPixel();
        const int overlayStep = overlay_.BytesPerPixel();
        const uint8_t* m = mosaic_.Row(y) + static_cast<size_t>(left) * mosaicStep;
        // o is null when row y lies below the overlay or the span starts right of it; the whole
        // span is then copied from M.
        const uint8_t* o = y < overlay_.Height() && left < overlap_
                               ? overlay_.Row(y) + static_cast<size_t>(left) * overlayStep
                               : nullptr;
        const auto p = static_cast<uint32_t>(p_);
        int x = left;
        if (o && mosaicStep == 3 && overlayStep == 3) {  // opaque, and both rows packed alike
            // Only the columns up to the overlap are blended here; x and the pointers move past
            // them, and the loop copies the rest.
            const auto blended = static_cast<size_t>(std::min(right, overlap_) - left);
            BlendOpaqueBytes(m, o, out, blended * 3, p);
            x += static_cast<int>(blended);
            m += blended * 3;
            out += blended * 3;
        }
        for (; x < right; ++x, m += mosaicStep, out += 3) {
            if (o && x < overlap_) {
                const uint8_t alpha = AlphaOf(mosaic_, m);
                for (int c = 0; c < 3; ++c) {
                    out[c] = alpha == 255 ? BlendOpaque(m[c], o[c], p)
                                          : Blend(m[c], o[c], uint32_t{alpha} * (255 - p));
                }
                o += overlayStep;
            } else {
                // Only the three colour bytes are copied, so a 32-bit mosaic loses its alpha in
                // the 24-bit result.
                std::copy(m, m + 3, out);
            }
        }
    }

  private:
    const Picture& mosaic_;
    const Picture& overlay_;
    int overlap_;
    int p_;
};

}  // namespace

void BlendOpaqueRow(const uint8_t* mosaic, const uint8_t* overlay, uint8_t* out, size_t bytes,
                    int p) {
    BlendOpaqueBytes(mosaic, overlay, out, bytes, static_cast<uint32_t>(std::clamp(p, 0, 100)));
}

Status ComposeViewedPicture(const Workspace& work, Picture& dest) {
    const Composition composition(work);
    try {
        dest.SetSize(composition.Width(), composition.Height(), PixelFormat::Bgr24);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory for the viewed picture");
    }
#pragma omp parallel for schedule(static)
    // Each iteration writes only its own row and Row only reads, so the rows are independent.
    for (int y = 0; y < composition.Height(); ++y)
        composition.Row(y, 0, composition.Width(), dest.Row(y));
    return Status::Ok();
}

PictureBands ComposedBands(const Workspace& work) {
    const Composition composition(work);
    return {composition.Width(),
            composition.Height(),
            [composition](int top, Picture& rows) {
                for (int y = 0; y < rows.Height(); ++y)
                    composition.Row(top + y, 0, composition.Width(), rows.Row(y));
            },
            {}};
}

void ComposeRowSpan(const Workspace& work, int y, int left, int right, uint8_t* out) {
    Composition(work).Row(y, left, right, out);
}

}  // namespace tz
