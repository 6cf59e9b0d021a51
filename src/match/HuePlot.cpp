/*
 * Maps colours onto the hue plot and counts where they fall. RgbToHsv converts a colour.
 * HuePlotPosition puts the hue across and, for y, the bottom of the value layer less a saturation
 * lift. DrawHuePlot paints a dot for each input pixel and adds the same square to a HueHistogram.
 * CompareHueHistograms scores how much of the source's marked area the library also marks.
 */
#include "match/HuePlot.h"

#include <algorithm>

#include "base/Rounding.h"

namespace tz {
namespace {

// Row and column 0 are never counted; 360 is the last column, reached when a hue just under 360
// rounds up.
constexpr int kFirstCounted = 1;
constexpr int kLastCountedColumn = HueHistogram::kColumns - 1;
constexpr int kLastCountedRow = HueHistogram::kRows - 1;

// Hue from the channel that holds the maximum; red, then green, then blue are tried, and where
// two share the maximum their formulas agree.
float HueOf(int red, int green, int blue, int max, float difference) {
    float hue;
    if (red == max)
        hue = static_cast<float>(green - blue) * 60.0f / difference;
    else if (green == max)
        hue = static_cast<float>(blue - red) * 60.0f / difference + 120.0f;
    else
        hue = static_cast<float>(red - green) * 60.0f / difference + 240.0f;
    // (255, 0, 128) gives -30.1 here and so 329.9 degrees.
    return hue < 0 ? hue + 360.0f : hue;
}

}  // namespace

Hsv RgbToHsv(Colour colour) {
    const int red = colour.Red, green = colour.Green, blue = colour.Blue;
    const int max = std::max({red, green, blue});
    const int min = std::min({red, green, blue});
    Hsv hsv;
    hsv.Value = static_cast<float>(max) / 255.0f;
    // Black stops with hue and saturation 0; a grey has saturation 0 and keeps hue 0.
    if (max == 0) return hsv;
    const float difference = static_cast<float>(max - min);
    hsv.Saturation = difference / static_cast<float>(max);
    if (hsv.Saturation != 0) hsv.Hue = HueOf(red, green, blue, max, difference);
    return hsv;
}

int HuePlotHeight(PlotSize view) {
    return Round(360.0 * view.Height / view.Width);
}

PlotPoint HuePlotPosition(Colour colour, int plotHeight) {
    const Hsv hsv = RgbToHsv(colour);
    // Full saturation lifts a dot by 33.3 pixels. For (255, 128, 0) on a plot 179 high, value 1
    // puts the layer bottom at 59.7, so y = 26, and hue 30.1 gives x = 30.
    const double lift = static_cast<double>(hsv.Saturation) * 100 / 3;
    // The bottom of the light, middle or dark layer.
    double layerBottom;
    if (hsv.Value >= 0.7)
        layerBottom = plotHeight / 3.0;
    else if (hsv.Value >= 0.4)
        layerBottom = 2.0 * plotHeight / 3;
    else
        layerBottom = plotHeight;
    return PlotPoint{Round(hsv.Hue), Round(layerBottom - lift)};
}

void HueHistogram::Clear() {
    for (int column = kFirstCounted; column <= kLastCountedColumn; ++column)
        std::fill_n(counts_.begin() + Index(column, kFirstCounted), kLastCountedRow, 0);
}

void HueHistogram::AddMarks(PlotPoint centre) {
    // Clipping to the counted range drops the marks of dots near the edges; on a plot 179 high, a
    // dot centred at row 130 adds none.
    const int firstColumn = std::max(centre.X - kHueDotRadius, kFirstCounted);
    const int lastColumn = std::min(centre.X + kHueDotRadius, kLastCountedColumn);
    const int firstRow = std::max(centre.Y - kHueDotRadius, kFirstCounted);
    const int lastRow = std::min(centre.Y + kHueDotRadius, kLastCountedRow);
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row)
            ++counts_[Index(column, row)];
}

void DrawHuePlot(const Picture& input, int plotHeight, Picture& plot, HueHistogram& histogram) {
    plot.SetSize(kHuePlotWidth, plotHeight, PixelFormat::Bgr24);
    DrawRectangle(plot, 0, 0, kHuePlotWidth - 1, plotHeight - 1, kHuePlotCream, kHuePlotFrame);
    // The histogram is cleared and the plot made anew, so a call never adds to earlier marks.
    histogram.Clear();
    for (int y = 0; y < input.Height(); ++y) {
        for (int x = 0; x < input.Width(); ++x) {
            const Colour colour = PixelColour(input, x, y);
            const PlotPoint centre = HuePlotPosition(colour, plotHeight);
            FillEllipse(plot, centre.X - kHueDotRadius, centre.Y - kHueDotRadius,
                        centre.X + kHueDotRadius, centre.Y + kHueDotRadius, colour);
            histogram.AddMarks(centre);
        }
    }
}

MatchFigures CompareHueHistograms(const HueHistogram& source, const HueHistogram& library) {
    MatchFigures figures;
    for (int column = kFirstCounted; column <= kLastCountedColumn; ++column) {
        for (int row = kFirstCounted; row <= kLastCountedRow; ++row) {
            const int32_t count = source.Count(column, row);
            if (count <= 0) continue;
            figures.Total += count;
            // A source cell of count 3 adds 3 when the library marks it and -1 when not, so
            // Matched can be negative.
            figures.Matched += library.Count(column, row) > 0 ? count : -1;
        }
    }
    return figures;
}

}  // namespace tz
