#pragma once

#include "base/Picture.h"
#include "base/Raster.h"
#include "match/MatchResult.h"
#include "match/PlotSize.h"
#include "workspace/Workspace.h"

namespace tz {

// The YCbCr plot: blue difference across, red difference up, both scaled by the luma so that dark
// colours gather at the centre. Plots are 32-bit pictures the size of their image controls; the
// match compares the area the source dots cover with the area the library dots cover.

constexpr int kYuvDotRadius = 4;  // dots cover x - 4 .. x + 4, y - 4 .. y + 4
constexpr Colour kYuvPlotFill{240, 240, 240};
constexpr Colour kYuvPlotOutline{150, 150, 150};
constexpr Colour kYuvPlotGrid{200, 200, 200};

// Luma 0..1 and colour differences -0.5..0.5 (the JPEG coefficients without the offset of 128),
// single precision.
struct YCbCr {
    float Y = 0;
    float Cb = 0;
    float Cr = 0;
};
YCbCr RGB2YCbCr32(Colour colour);

// The dot centre of a colour on a plot of `plot` size.
PlotPoint YuvPlotPosition(Colour colour, PlotSize plot);

// Size of the source sample for a grid: the width follows a quadratic in the column count (22 for
// 50 columns, 35 for 100, 58 for 200, about 102 at 630, less beyond), the height keeps the grid's
// proportions. Never below 1 x 1; 0 x 0 for a grid without cells.
PlotSize YuvSourceSampleSize(int gridColumns, int gridRows);

// The background: light grey inside a grey outline, with grid lines at quarters of the height
// and sixths of the width. `plot` keeps its size.
void PrepareYUV32(Picture& plot);

// Make `plot` a 32-bit picture of `size` and draw the background and one dot per input pixel,
// column by column from the left, each column from the top: for the source a nearest-neighbour
// sample of SourcePicture (see YuvSourceSampleSize), for the library the TileColourMap. Return
// the number of dots. Throw std::bad_alloc when memory cannot be had.
int CreateSourceYUV32(const Workspace& ws, PlotSize size, Picture& plot);
int CreateLibraryYUV32(const Workspace& ws, PlotSize size, Picture& plot);

// Fill and grid-line colours, whatever drew them, count as background.
bool IsYuvBackground(Colour colour);

// Compares the plots at every second position in each direction, from 0 up to and including the
// source plot's width and height; a position outside a plot reads as black. Total: positions
// where the source is not background; matched: those where the library is not background either.
MatchFigures CompareYUV32(const Picture& source, const Picture& library);

}  // namespace tz
