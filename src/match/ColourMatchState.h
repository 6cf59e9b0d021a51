#pragma once

#include <string>

#include "base/Picture.h"
#include "match/HuePlot.h"
#include "match/MatchResult.h"
#include "match/PlotSize.h"

namespace tz {

// Everything the colour-match analysis keeps between runs and the windows show: the plots, the
// hue histograms and the results. Owned by whoever runs the analysis (the main window, the tool);
// a side that is not redrawn is compared in its kept form.
struct ColourMatchState {
    // Sizes of the image controls that show the plots; the window sets its scaled sizes.
    PlotSize SourceHueView{358, 178};   // SourceYUVImg
    PlotSize LibraryHueView{358, 178};  // LibYUVImg
    PlotSize SourceYuvView{358, 238};   // SourceYUV32
    PlotSize LibraryYuvView{358, 238};  // LibYUV32

    // Hue method: 24-bit plots and their histograms.
    Picture SourceHuePlot;
    Picture LibraryHuePlot;
    HueHistogram SourceHistogram;
    HueHistogram LibraryHistogram;

    // YCbCr method: 32-bit plots, and how many dots the source plot holds.
    Picture SourceYuvPlot{0, 0, PixelFormat::Bgra32};
    Picture LibraryYuvPlot{0, 0, PixelFormat::Bgra32};
    int SourceYuvDots = 0;

    // Results of the last analysis by each method: the hue page shows HueResult (Label7, Label6
    // and WarningBtn), the YCbCr page AltResult (Label9, WarningAltBtn). MainText is Label17 of
    // the main window, set by either method; empty until the first analysis.
    MatchResult HueResult;
    MatchResult AltResult;
    std::string MainText;
};

}  // namespace tz
