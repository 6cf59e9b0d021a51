/*
 * Draws YCbCr scatter plots of a source sample and of the library's tile colours, then measures
 * how much of the source's dot area the library's dots also cover. CreateSourceYUV32 first shrinks
 * the source picture to a grid-dependent size (YuvSourceSampleSize, nearest-neighbour). Both
 * creators then run DrawYuvPlot, which sizes the plot, paints the background with PrepareYUV32 and
 * stamps one dot per input pixel at YuvPlotPosition. CompareYUV32 reads two finished plots, so
 * both should be drawn at the same size for their positions to correspond.
 */
#include "match/YuvPlot.h"

#include <algorithm>

#include "base/Rounding.h"
#include "resample/Resample.h"

namespace tz {
namespace {

constexpr float kSpread = 1.2f;  // widens the colour-difference axes

// The background, then the dots of `input`.
int DrawYuvPlot(const Picture& input, PlotSize size, Picture& plot) {
    plot.SetSize(size.Width, size.Height, PixelFormat::Bgra32);
    PrepareYUV32(plot);
    for (int x = 0; x < input.Width(); ++x) {
        // Where dots overlap the later one wins, but the comparison only asks whether a cell is
        // background; a pixel of exactly the fill or grid colour leaves a dot that reads as
        // background.
        for (int y = 0; y < input.Height(); ++y) {
            const Colour colour = PixelColour(input, x, y);
            const PlotPoint centre = YuvPlotPosition(colour, size);
            // With radius 4 each dot covers a 9 x 9 box around its centre.
            FillEllipse(plot, centre.X - kYuvDotRadius, centre.Y - kYuvDotRadius,
                        centre.X + kYuvDotRadius, centre.Y + kYuvDotRadius, colour);
        }
    }
    // An empty input, such as a missing source picture, gives 0 and a plot with only its
    // background.
    return input.Width() * input.Height();
}

// Outside the plot reads as black.
Colour ColourAt(const Picture& plot, int x, int y) {
    // Only the upper bounds are checked because CompareYUV32 starts at 0; its last row and column
    // may sit at the width or height, one past the last pixel, and read black, which is not
    // background, so such a position counts toward Total and Matched alike.
    if (x >= plot.Width() || y >= plot.Height()) return Colour{};
    return PixelColour(plot, x, y);
}

}  // namespace

YCbCr RGB2YCbCr32(Colour colour) {
    const double red = colour.Red, green = colour.Green, blue = colour.Blue;
    YCbCr result;
    result.Y = static_cast<float>((0.299 * red + 0.587 * green + 0.114 * blue) / 255);
    result.Cb = static_cast<float>((-0.168736 * red - 0.331264 * green + 0.5 * blue) / 255);
    // White gives Y 1, Cb 0, Cr 0; pure blue (0, 0, 255) gives Y 0.114, Cb 0.5, Cr about -0.0813.
    result.Cr = static_cast<float>((0.5 * red - 0.418688 * green - 0.081312 * blue) / 255);
    return result;
}

PlotPoint YuvPlotPosition(Colour colour, PlotSize plot) {
    const YCbCr ycc = RGB2YCbCr32(colour);
    const float width = static_cast<float>(plot.Width), height = static_cast<float>(plot.Height);
    // The horizontal axis is scaled by the height and shifted by a sixth of the width. On a 600 x
    // 400 plot, grey lands at x = 400 x 0.5 + 100 = 300; pure blue gives 400 x (0.5 x 2 x 0.114 x
    // 1.2 + 0.5) + 100 = 354.7, so 355.
    const float x = height * (ycc.Cb * 2.0f * ycc.Y * kSpread + 0.5f) + width / 6.0f;
    const float y = height * (ycc.Y * 2.0f * ycc.Cr * kSpread + 0.5f);
    // Flipped so that a larger Cr goes up; pure blue's 191.1 rounds to 191 and becomes 400 - 191 =
    // 209.
    return PlotPoint{Round(x), plot.Height - Round(y)};
}

PlotSize YuvSourceSampleSize(int gridColumns, int gridRows) {
    if (gridColumns <= 0 || gridRows <= 0) return PlotSize{};
    const double columns = gridColumns;
    // Beyond about 1280 columns the quadratic drops below one pixel; keep a pixel at least.
    const int width = std::max(Round(-0.00024 * columns * columns + 0.3022 * columns + 7.003), 1);
    // 400 columns and 300 rows give 89 x 300 / 400 = 66.75, so 67.
    const int height = std::max(Round(static_cast<double>(width) * gridRows / gridColumns), 1);
    return PlotSize{width, height};
}

void PrepareYUV32(Picture& plot) {
    const int width = plot.Width(), height = plot.Height();
    // The rectangle ends at width - 1 and height - 1, the last pixel in each direction.
    DrawRectangle(plot, 0, 0, width - 1, height - 1, kYuvPlotFill, kYuvPlotOutline);
    for (int j = 1; j <= 4; ++j)
        DrawHorizontalLine(plot, 0, width - 1, Round(j * height / 4.0), kYuvPlotGrid);
    for (int i = 1; i <= 6; ++i)
        DrawVerticalLine(plot, Round(i * width / 6.0), 0, height - 1, kYuvPlotGrid);
}

int CreateSourceYUV32(const Workspace& ws, PlotSize size, Picture& plot) {
    const PlotSize sampleSize = YuvSourceSampleSize(ws.GridColumns, ws.GridRows);
    Picture sample;
    // A missing picture or an empty grid leaves `sample` empty, so the plot shows only its
    // background.
    if (!ws.SourcePicture.Empty() && sampleSize.Width > 0)
        ResampleInto(ws.SourcePicture, sample, sampleSize.Width, sampleSize.Height,
                     ResampleFilter::None);
    return DrawYuvPlot(sample, size, plot);
}

int CreateLibraryYUV32(const Workspace& ws, PlotSize size, Picture& plot) {
    return DrawYuvPlot(ws.TileColourMap, size, plot);
}

bool IsYuvBackground(Colour colour) {
    return colour == kYuvPlotFill || colour == kYuvPlotGrid;
}

MatchFigures CompareYUV32(const Picture& source, const Picture& library) {
    MatchFigures figures;
    // Stepping by 2 tests a quarter of the positions.
    for (int x = 0; x <= source.Width(); x += 2) {
        for (int y = 0; y <= source.Height(); y += 2) {
            if (IsYuvBackground(ColourAt(source, x, y))) continue;
            ++figures.Total;
            // E.g. 100 source-covered positions, 87 of them library-covered too, give 87 %.
            if (!IsYuvBackground(ColourAt(library, x, y))) ++figures.Matched;
        }
    }
    return figures;
}

}  // namespace tz
