#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Picture.h"
#include "engine/Grid.h"
#include "workspace/EngineTables.h"
#include "workspace/Workspace.h"

namespace tz {

// How close a mosaic comes to its source, and how it uses the library.
struct Likeness {
    // Between the mosaic and the source, both reduced to 3 x 3 pixels a cell (the exact mean of
    // each of the cell's 3 x 3 blocks; block b of a cell w pixels wide spans pixels b * w / 3 up
    // to (b + 1) * w / 3, rounded down): the peak signal-to-noise ratio over the red, green and
    // blue values in dB (infinite when they are equal), and the mean CIE76 colour difference of
    // the reduced pixels in CIELAB (sRGB, D65).
    double PsnrDb = 0;
    double MeanColourDifference = 0;
    int32_t TilesUsed = 0;     // different tiles placed
    int32_t LibraryCount = 0;  // tiles in the library
    int32_t MostUses = 0;      // the uses of the tile placed most often
    int64_t ClosePairs = 0;    // pairs of cells with the same tile within `distance` of each other
};

// The geometry and placement a likeness is measured for: the grid in cells of tileWidth x
// tileHeight pixels from the top left of the pictures, which are at least the grid's size, and the
// tiles placed (tables.PlacementGrid, a grid of the same size). Close pairs are counted as the
// placement keeps copies apart: cells (c, r) and (c', r') with (c - c')^2 + (r - r')^2 <=
// distance^2.
struct LikenessJob {
    GridSize Grid;
    int TileWidth = 0;
    int TileHeight = 0;
    int32_t LibraryCount = 0;
    int Distance = 1;
};

// The job of a mosaic of `grid` made now: the library's count and the distance bar's position.
LikenessJob LikenessJobOf(const Workspace& ws, GridSize grid, int tileWidth, int tileHeight);

// A picture reduced to 3 x 3 pixels a cell (red, green, blue means), kept for a renderer that
// draws the mosaic over its source.
using ReducedPicture = std::vector<std::array<double, 3>>;
ReducedPicture ReduceToCellBlocks(const Picture& picture, const LikenessJob& job);

Likeness MeasureLikeness(const Picture& mosaic, const ReducedPicture& source,
                         const LikenessJob& job, const EngineTables& tables);
Likeness MeasureLikeness(const Picture& mosaic, const Picture& source, const LikenessJob& job,
                         const EngineTables& tables);

// The report's lines for the Logbook, in the current language: a heading, then e.g.
// "PSNR: 24.31 dB", "Mean colour difference (CIE76): 7.42", "Different tiles used: 812 of 1225",
// "Most uses of one tile: 9", "Copies closer than the distance: 3".
std::vector<std::string> LikenessLines(const Likeness& likeness);
// Adds those lines to the Logbook.
void LogLikeness(Workspace& ws, const Likeness& likeness);

}  // namespace tz
