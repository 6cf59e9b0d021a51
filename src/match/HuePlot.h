#pragma once

#include <cstdint>
#include <vector>

#include "base/Picture.h"
#include "base/Raster.h"
#include "match/MatchResult.h"
#include "match/PlotSize.h"

namespace tz {

// The hue plot: hue 0..359 across, three value layers stacked from light (top) to dark, each
// lifted by up to 33 pixels by saturation. Every colour leaves a 7 x 7 dot on the plot and the
// same square of marks in a histogram; source and library histograms give the match.

constexpr int kHuePlotWidth = 360;
constexpr int kHueDotRadius = 3;  // dots and marks cover x - 3 .. x + 3, y - 3 .. y + 3
constexpr Colour kHuePlotCream{255, 251, 240};
constexpr Colour kHuePlotFrame{0, 0, 0};

// Hue in degrees [0, 360), saturation and value in [0, 1], all single precision. A grey has no
// hue; it reads as 0.
struct Hsv {
    float Hue = 0;
    float Saturation = 0;
    float Value = 0;
};
Hsv RgbToHsv(Colour colour);

// Plot height for an image control of positive size: round(360 x height / width); 179 for
// 358 x 178.
int HuePlotHeight(PlotSize view);

// The dot centre of a colour on a plot `plotHeight` pixels high.
PlotPoint HuePlotPosition(Colour colour, int plotHeight);

// Mark counts of 361 columns x 123 rows. Only columns 1..360 and rows 1..122 are ever written,
// cleared or summed; marks outside them are dropped.
class HueHistogram {
  public:
    static constexpr int kColumns = 361;
    static constexpr int kRows = 123;

    HueHistogram() : counts_(kColumns * kRows, 0) {}
    void Clear();
    // Adds 1 to every counted cell of the 7 x 7 square around `centre`.
    void AddMarks(PlotPoint centre);
    int32_t Count(int column, int row) const { return counts_[Index(column, row)]; }

  private:
    static size_t Index(int column, int row) { return static_cast<size_t>(column) * kRows + row; }
    std::vector<int32_t> counts_;
};

// Draws the plot of every pixel of `input` (row by row from the top, left to right) into `plot`,
// made 360 x plotHeight, 24-bit, cream inside a black frame; `histogram` gets their marks.
void DrawHuePlot(const Picture& input, int plotHeight, Picture& plot, HueHistogram& histogram);

// Total: all source marks. Matched: the source count of every cell the library also covers,
// minus 1 for every source cell the library leaves empty.
MatchFigures CompareHueHistograms(const HueHistogram& source, const HueHistogram& library);

}  // namespace tz
