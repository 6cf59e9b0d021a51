#pragma once

namespace tz {

// A rectangle of pixels from (Left, Top) to (Right, Bottom), the right column and bottom row
// excluded.
struct PixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace tz
