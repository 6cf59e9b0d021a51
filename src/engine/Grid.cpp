/*
 * Turns the source picture size, tile size and the two magnification bars into a tile grid, and
 * derives from a grid the figures the user sees: pixel counts, estimated megabytes, the size limit
 * check with its warning, and the dot layer marking cell corners. It also bounds a loaded
 * picture's size, scaling its longer side down to a maximum or up from below 100 pixels to 500.
 * Products of grid and tile sizes are widened to 64 bits before multiplying, so large grids do not
 * overflow int.
 */
#include "engine/Grid.h"

#include <algorithm>
#include <cstdio>

#include "base/Rounding.h"
#include "lang/NoticeText.h"

namespace tz {
namespace {

constexpr int kNormalLimitMegapixels = 100;
constexpr int kXtraLimitMegapixels = 250;
constexpr int kMinimumLongerSide = 100;
constexpr int kEnlargedLongerSide = 500;

// Subtracting half a tile before rounding to nearest keeps the grid from overshooting the
// magnified side. For example, side 1000 at scale 1.5 with 40-pixel tiles gives (1500 - 20) / 40 =
// 37 cells, which is 1480 pixels.
int GridCount(int sourceSide, float scale, int tileSize) {
    return Round((sourceSide * static_cast<double>(scale) - tileSize * 0.5) / tileSize);
}

// The longer side becomes `longerSide`; equal sides take the height branch. A side is never
// made 0, so a very thin picture stays at least one pixel thick.
PictureSize ScaleToLongerSide(PictureSize size, int longerSide) {
    PictureSize scaled;
    if (size.Width > size.Height) {
        scaled.Width = longerSide;
        // The 64-bit product keeps a large side times the other side from overflowing int. For
        // example, 1000 x 400 scaled to 500 gives a height of round(500 x 400 / 1000) = 200.
        scaled.Height = Round(static_cast<double>(int64_t{longerSide} * size.Height) / size.Width);
    } else {
        scaled.Height = longerSide;
        scaled.Width = Round(static_cast<double>(int64_t{longerSide} * size.Width) / size.Height);
    }
    scaled.Width = std::max(scaled.Width, 1);
    scaled.Height = std::max(scaled.Height, 1);
    return scaled;
}

bool IsEmpty(PictureSize size) {
    return size.Width <= 0 || size.Height <= 0;
}

}  // namespace

float ScaleFactor(int amount, int oversizeFifths) {
    return static_cast<float>((amount / 10.0) * (oversizeFifths / 5.0));
}

GridSize ComputeGrid(int sourceWidth, int sourceHeight, int tileSize, int amount,
                     int oversizeFifths) {
    // A tile size of 0 or less yields the empty grid instead of dividing by zero; CheckMosaicSize
    // then reports it as NoCells.
    if (tileSize <= 0) return {};
    const float scale = ScaleFactor(amount, oversizeFifths);
    return {GridCount(sourceWidth, scale, tileSize), GridCount(sourceHeight, scale, tileSize)};
}

int64_t MosaicPixels(GridSize grid, int tileWidth, int tileHeight) {
    return int64_t{grid.Columns} * tileWidth * grid.Rows * tileHeight;
}

double MosaicMegapixels(GridSize grid, int tileWidth, int tileHeight) {
    return static_cast<double>(MosaicPixels(grid, tileWidth, tileHeight)) / 1000000.0;
}

int64_t EstimatedBitmapMegabytes(GridSize grid, int tileWidth, int tileHeight) {
    // Evaluated left to right in double precision; the order is part of the figure.
    const double width = static_cast<double>(int64_t{grid.Columns} * tileWidth);
    // Example: 50 columns by 40 rows of 40 x 40 tiles is 2000 x 1600 pixels. The chain gives 2000
    // / 956 x 40 x 40 / 956 x 3 = 10.504, which rounds to 11.
    return RoundHalfEven(width / 956.0 * grid.Rows * tileHeight / 956.0 * 3.0);
}

double OversizeFactor(int oversizeFifths) {
    return oversizeFifths / 5.0;
}

std::optional<PictureSize> ReducedPictureSize(PictureSize size, int maxSize) {
    // A longer side exactly equal to maxSize keeps its size.
    if (IsEmpty(size) || std::max(size.Width, size.Height) <= maxSize) return std::nullopt;
    return ScaleToLongerSide(size, maxSize);
}

std::optional<PictureSize> EnlargedPictureSize(PictureSize size) {
    // A longer side of exactly 100 keeps its size; a 40 x 20 picture becomes 500 x 250.
    if (IsEmpty(size) || std::max(size.Width, size.Height) >= kMinimumLongerSide) {
        return std::nullopt;
    }
    return ScaleToLongerSide(size, kEnlargedLongerSide);
}

SizeCheck CheckMosaicSize(GridSize grid, int tileWidth, int tileHeight, bool xtraLarge) {
    SizeCheck check;
    // The limit is filled in before the grid is checked, so the caller can read it whatever the
    // verdict.
    check.LimitMegapixels = xtraLarge ? kXtraLimitMegapixels : kNormalLimitMegapixels;
    if (grid.Columns <= 0 || grid.Rows <= 0) {
        check.Verdict = SizeVerdict::NoCells;
        return check;
    }
    const int64_t tilePixelsAcross = int64_t{tileWidth} * tileHeight * grid.Columns;
    // The comparison below is strict. Example: 250 x 250 cells of 40 x 40 tiles gives 1600 x 250 /
    // 1000 x 250 / 1000 = 100 megapixels, which is accepted in normal mode.
    const double megapixels = (static_cast<double>(tilePixelsAcross) / 1000.0) * grid.Rows / 1000.0;
    if (megapixels > check.LimitMegapixels) check.Verdict = SizeVerdict::TooLarge;
    return check;
}

Notice TooLargeNotice(int limitMegapixels) {
    return Notice::Warning()
        .Add(Numbered(TextId::SizeLimitExceeded),
             "(> " + std::to_string(limitMegapixels) + " Mpix)")
        .Add(Numbered(TextId::ReduceSizeAndRetry));
}

void DrawGridDots(Picture& layer, int pictureWidth, int pictureHeight, GridSize grid) {
    layer.SetSize(pictureWidth, pictureHeight, PixelFormat::Bgra32);
    layer.Fill(0, 0, 0, 0);
    if (layer.Empty() || grid.Columns <= 0 || grid.Rows <= 0) return;
    // Cell sizes are rounded to whole pixels. For example, a 1000-pixel width with 40 columns puts
    // dots at x = 25, 50, ... 975, skipping the outer edges.
    const int cellWidth = Round(static_cast<double>(pictureWidth) / grid.Columns);
    const int cellHeight = Round(static_cast<double>(pictureHeight) / grid.Rows);
    if (cellWidth <= 0 || cellHeight <= 0) return;  // cells thinner than half a pixel: no dots
    for (int64_t x = cellWidth; x < pictureWidth; x += cellWidth) {
        for (int64_t y = cellHeight; y < pictureHeight; y += cellHeight) {
            uint8_t* dot = layer.Pixel(static_cast<int>(x), static_cast<int>(y));
            // The bytes are blue, green, red, alpha: mid-grey 127 in each colour, fully opaque.
            dot[0] = dot[1] = dot[2] = 127;
            dot[3] = 255;
        }
    }
}

}  // namespace tz
