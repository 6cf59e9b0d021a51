#pragma once

namespace tz {

// The pixel size of an image control that shows a colour plot.
struct PlotSize {
    int Width = 0;
    int Height = 0;
};

// Where a dot's centre lands on a plot.
struct PlotPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

}  // namespace tz
