#pragma once

#include <cstdint>

#include "base/Picture.h"

namespace tz {

// An opaque colour. On 32-bit pictures the routines below write alpha 255.
struct Colour {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// Small drawing routines for 24- and 32-bit pictures. Boxes and line ends are inclusive: a box
// from (x - 3, y - 3) to (x + 3, y + 3) covers 7 x 7 pixels. Everything outside the picture is
// clipped, so shapes may lie partly or wholly off the picture.

// The colour of pixel (x, y), which must lie inside the picture.
Colour PixelColour(const Picture& picture, int x, int y);
void SetPixelColour(Picture& picture, int x, int y, Colour colour);

void DrawHorizontalLine(Picture& picture, int left, int right, int y, Colour colour);
void DrawVerticalLine(Picture& picture, int x, int top, int bottom, Colour colour);

// A rectangle filled with `fill` inside a one-pixel `outline`.
void DrawRectangle(Picture& picture, int left, int top, int right, int bottom, Colour fill,
                   Colour outline);

// The ellipse inscribed in the box, filled: a pixel belongs to it when its centre lies inside.
// A square box gives a filled circle. Boxes wider or taller than kMaxEllipseSide draw nothing
// (the whole-number test would overflow).
constexpr int kMaxEllipseSide = 32767;
void FillEllipse(Picture& picture, int left, int top, int right, int bottom, Colour colour);

}  // namespace tz
