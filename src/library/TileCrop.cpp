/*
 * Works out which rectangle of a picture becomes a tile. WhiteRimWidth measures a white border
 * from the top rows. TileCropRect takes that rim off every side and cuts the rest to a centred
 * square when it is too wide or too tall. It then clips to the picture, and falls back to no rim
 * when the rim leaves nothing. ScaleCropRect carries a crop decided at one picture size onto the
 * same picture decoded at another size.
 */
#include "library/TileCrop.h"

#include <algorithm>

#include "base/Rounding.h"

namespace tz {
namespace {

// Only the first three bytes of each pixel are looked at, at a stride of BytesPerPixel, so a
// fourth byte never keeps a row from being white.
bool RowIsWhite(const Picture& picture, int y) {
    const uint8_t* row = picture.Row(y);
    const int bpp = picture.BytesPerPixel();
    for (int x = 0; x < picture.Width(); ++x) {
        const uint8_t* p = row + static_cast<size_t>(x) * bpp;
        if (p[0] <= 225 || p[1] <= 225 || p[2] <= 225) return false;
    }
    return true;
}

CropRect SquareCrop(int width, int height, int t) {
    CropRect crop{t, t, width - t, height - t};
    // Held in single precision, compared in double: an exact 1.1 (220 x 200) lies just above
    // 1.1 and is cropped, an exact 0.9 just below 0.9.
    const float ratio = static_cast<float>(static_cast<double>(width - 2 * t) / (height - 2 * t));
    // The two cases exclude each other. For 300 x 200 with no rim the ratio is 1.5, so Left = 50
    // and Right = 250, a centred 200 x 200 square.
    if (ratio > 1.1) {
        crop.Left = t + Round((width - height) / 2.0);
        crop.Right = crop.Left + height;
    }
    if (ratio < 0.9) {
        crop.Top = t + Round((height - width) / 2.0);
        crop.Bottom = crop.Top + width;
    }
    return crop;
}

// Right and Bottom are clamped from the already clipped Left and Top, so the rectangle never gets
// a negative size, though it can be empty.
CropRect ClipTo(CropRect crop, int width, int height) {
    crop.Left = std::clamp(crop.Left, 0, width);
    crop.Right = std::clamp(crop.Right, crop.Left, width);
    crop.Top = std::clamp(crop.Top, 0, height);
    crop.Bottom = std::clamp(crop.Bottom, crop.Top, height);
    return crop;
}

}  // namespace

int WhiteRimWidth(const Picture& picture) {
    int t = 0;
    // The H div 6 limit means a picture under 6 rows high has no rim. With rows 0 to 4 white and
    // row 5 not, t ends at 4.
    for (int y = 0; y < picture.Height() / 6 && RowIsWhite(picture, y); ++y)
        t = y;
    return t;
}

CropRect TileCropRect(int width, int height, int rimWidth) {
    if (width <= 0 || height <= 0) return {};
    if (width - 2 * rimWidth <= 0 || height - 2 * rimWidth <= 0) rimWidth = 0;
    const CropRect crop = ClipTo(SquareCrop(width, height, rimWidth), width, height);
    // The retry ends, because the condition needs a positive rim.
    if (rimWidth > 0 && (crop.Width() == 0 || crop.Height() == 0))
        return TileCropRect(width, height, 0);
    return crop;
}

namespace {

// [low, high) of `from` on `to`, at least one of its positions.
void ScaleSpan(int& low, int& high, int from, int to) {
    const double scale = static_cast<double>(to) / from;
    // Low stays a valid position and high is at least low + 1; [20, 80) of 100 on 50 becomes [10,
    // 40).
    low = std::clamp(Round(low * scale), 0, to - 1);
    high = std::clamp(Round(high * scale), low + 1, to);
}

}  // namespace

CropRect ScaleCropRect(CropRect crop, int fromWidth, int fromHeight, int toWidth, int toHeight) {
    // Any non-positive size gives a default-constructed rectangle instead of dividing by zero.
    if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0) return {};
    ScaleSpan(crop.Left, crop.Right, fromWidth, toWidth);
    ScaleSpan(crop.Top, crop.Bottom, fromHeight, toHeight);
    return crop;
}

}  // namespace tz
