#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Notice.h"
#include "base/Picture.h"

namespace tz {

// The TileGrid: how many tile cells the mosaic has across and down.
struct GridSize {
    int32_t Columns = 0;
    int32_t Rows = 0;
};

// The magnification of the source picture: (amount / 10) x (oversize / 5), kept as a 32-bit
// float. The float rounding is part of the result: amount 30, oversize 6 gives 3.5999999.
float ScaleFactor(int amount, int oversizeFifths);

// The grid for a source picture of the loaded size, the tile size and the two magnification bars.
// The mosaic (Columns x tile by Rows x tile) ends between one tile short of the magnified picture
// and the magnified picture itself. Thin pictures can give 0 columns or rows.
GridSize ComputeGrid(int sourceWidth, int sourceHeight, int tileSize, int amount,
                     int oversizeFifths);

// Figures shown for a grid. The pixel count needs 64 bits for extreme settings.
int64_t MosaicPixels(GridSize grid, int tileWidth, int tileHeight);
double MosaicMegapixels(GridSize grid, int tileWidth, int tileHeight);
// Estimated bitmap size in megabytes (3 bytes a pixel, 956 x 956 pixels to a "megabyte").
int64_t EstimatedBitmapMegabytes(GridSize grid, int tileWidth, int tileHeight);
// The oversize factor shown beside the oversize bar: 1.2 for position 6.
double OversizeFactor(int oversizeFifths);

struct PictureSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const PictureSize&) const = default;
};

// Size bounds of a loaded picture, applied in this order by the caller, each followed by a
// resample to the returned size and its logbook warning. Both return nothing when the picture
// keeps its size, and for an empty picture, which must not be loaded at all.
// Reduction: a longer side above maxSize becomes maxSize.
std::optional<PictureSize> ReducedPictureSize(PictureSize size, int maxSize);
// Enlargement: a longer side below 100 pixels becomes 500.
std::optional<PictureSize> EnlargedPictureSize(PictureSize size);

// The size check before a mosaic is created.
enum class SizeVerdict {
    Accepted,
    TooLarge,  // more pixels than the limit
    NoCells,   // a grid without columns or rows: nothing to create
};
struct SizeCheck {
    SizeVerdict Verdict = SizeVerdict::Accepted;
    int LimitMegapixels = 0;  // 100, or 250 in Xtra large mode
};
// A mosaic of exactly the limit is accepted.
SizeCheck CheckMosaicSize(GridSize grid, int tileWidth, int tileHeight, bool xtraLarge);

// The warning for a refused size: interface text 250 with the limit, then interface text 247.
// The logbook line is interface text 249.
Notice TooLargeNotice(int limitMegapixels);

// Draws the grid dots into a 32-bit layer of the picture's present size: opaque mid-grey at the
// inner cell corners only, everything else fully transparent.
void DrawGridDots(Picture& layer, int pictureWidth, int pictureHeight, GridSize grid);

}  // namespace tz
