#pragma once

#include <cstdint>

#include "engine/Grid.h"

namespace tz {

// What a poster is made of: the grid of square tiles, their size, how much of the enlarged source
// shines through (the blend bar's 0..100, 0 being the plain mosaic) and whether tiles are
// scaled with a filter ("High quality resize") instead of a plain stretch.
struct PosterJob {
    GridSize Grid;
    int TileSize = 0;
    int BlendStrength = 0;
    bool QualityResize = false;
    // Pixels of enlarged source held at once while the cells are measured (at least one row of
    // cells is).
    int64_t MeasureBandPixels = int64_t{16} << 20;

    int64_t Width() const { return int64_t{Grid.Columns} * TileSize; }
    int64_t Height() const { return int64_t{Grid.Rows} * TileSize; }
    int64_t Pixels() const { return Width() * Height(); }
};

// The grid of `columns` columns whose rows keep the source's aspect ratio: round(columns x
// sourceHeight / sourceWidth), halves to even, at least 1. An empty source gives no cells.
GridSize PosterGridOfColumns(int sourceWidth, int sourceHeight, int columns);

// The columns a poster printed `printWidth` wide at `dpi` dots an inch needs with tiles of
// `tileSize` pixels: round(width in inches x dpi / tileSize), halves to even, at least 1. Widths
// in centimetres (2.54 an inch) or inches.
enum class PrintUnit { Centimetres, Inches };
int PosterColumnsForPrint(double printWidth, PrintUnit unit, int dpi, int tileSize);

// The smallest and default tile sizes of a poster; the largest is the library's tile size.
constexpr int kMinPosterTile = 8;
constexpr int kDefaultPosterTile = 36;

}  // namespace tz
