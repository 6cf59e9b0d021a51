#include "base/Raster.h"

#include <algorithm>

namespace tz {
namespace {

void Store(uint8_t* pixel, Colour colour, int bytesPerPixel) {
    pixel[0] = colour.Blue;
    pixel[1] = colour.Green;
    pixel[2] = colour.Red;
    if (bytesPerPixel == 4) pixel[3] = 255;
}

// Fills columns left..right of row y, already clipped to the picture.
void FillSpan(Picture& picture, int left, int right, int y, Colour colour) {
    const int bpp = picture.BytesPerPixel();
    uint8_t* pixel = picture.Pixel(left, y);
    for (int x = left; x <= right; ++x, pixel += bpp)
        Store(pixel, colour, bpp);
}

}  // namespace

Colour PixelColour(const Picture& picture, int x, int y) {
    const uint8_t* pixel = picture.Pixel(x, y);
    return Colour{pixel[2], pixel[1], pixel[0]};
}

void SetPixelColour(Picture& picture, int x, int y, Colour colour) {
    Store(picture.Pixel(x, y), colour, picture.BytesPerPixel());
}

void DrawHorizontalLine(Picture& picture, int left, int right, int y, Colour colour) {
    if (y < 0 || y >= picture.Height()) return;
    left = std::max(left, 0);
    right = std::min(right, picture.Width() - 1);
    if (left <= right) FillSpan(picture, left, right, y, colour);
}

void DrawVerticalLine(Picture& picture, int x, int top, int bottom, Colour colour) {
    if (x < 0 || x >= picture.Width()) return;
    top = std::max(top, 0);
    bottom = std::min(bottom, picture.Height() - 1);
    for (int y = top; y <= bottom; ++y)
        SetPixelColour(picture, x, y, colour);
}

void DrawRectangle(Picture& picture, int left, int top, int right, int bottom, Colour fill,
                   Colour outline) {
    for (int y = top + 1; y < bottom; ++y)
        DrawHorizontalLine(picture, left + 1, right - 1, y, fill);
    DrawHorizontalLine(picture, left, right, top, outline);
    DrawHorizontalLine(picture, left, right, bottom, outline);
    DrawVerticalLine(picture, left, top, bottom, outline);
    DrawVerticalLine(picture, right, top, bottom, outline);
}

void FillEllipse(Picture& picture, int left, int top, int right, int bottom, Colour colour) {
    // Measured in half pixels from the box's centre, so that all arithmetic stays whole: a pixel
    // at offset (ox, oy) is inside when (ox / w)^2 + (oy / h)^2 <= 1.
    const int64_t w = int64_t{right} - left + 1, h = int64_t{bottom} - top + 1;
    if (w <= 0 || h <= 0 || w > kMaxEllipseSide || h > kMaxEllipseSide) return;
    const int firstRow = std::max(top, 0), lastRow = std::min(bottom, picture.Height() - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        const int64_t oy = 2 * (int64_t{y} - top) + 1 - h;
        const int64_t room = w * w * (h * h - oy * oy);  // (ox * h)^2 must not exceed this
        // The widest half-span ox (odd or even like w) that still fits.
        int64_t half = w - 1;
        while (half >= 0 && half * half * h * h > room)
            half -= 2;
        if (half < 0) continue;
        const int64_t spanLeft = left + (w - 1 - half) / 2;
        const int64_t spanRight = right - (w - 1 - half) / 2;
        DrawHorizontalLine(picture, static_cast<int>(spanLeft), static_cast<int>(spanRight), y,
                           colour);
    }
}

}  // namespace tz
