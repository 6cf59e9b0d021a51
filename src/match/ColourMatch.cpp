/*
 * Runs the colour-match analysis by one of two methods and keeps its results in ColourMatchState.
 * CharacterizeLibrary picks the method from UseRGBPlots. Each entry refuses to start while
 * MatchRunning is set, holds a MatchRunningScope for the whole run, checks the plot sizes, and
 * runs its method under a bad_alloc guard. The methods draw the requested sides into locals and
 * compare them, or the kept sides. Only then do they move the new plots into match and publish the
 * result texts.
 */
#include "match/ColourMatch.h"

#include <new>
#include <optional>

#include "base/FrontEnd.h"
#include "match/YuvPlot.h"

namespace tz {
namespace {

// Clears MatchRunning and MatchStale when an analysis ends, however it ends.
class MatchRunningScope {
  public:
    // Both flags are cleared in the destructor, so every return and exception path ends the run.
    explicit MatchRunningScope(Workspace& ws) : ws_(ws) { ws_.MatchRunning = true; }
    ~MatchRunningScope() {
        ws_.MatchRunning = false;
        ws_.MatchStale = false;
    }
    MatchRunningScope(const MatchRunningScope&) = delete;
    MatchRunningScope& operator=(const MatchRunningScope&) = delete;

  private:
    Workspace& ws_;
};

bool HasSize(PlotSize view) {
    return view.Width > 0 && view.Height > 0;
}

Status MissingViewSize() {
    return Status::Error(ErrorKind::InvalidArgument, "a colour plot has no size to be drawn in");
}

Status OutOfMemory() {
    return Status::Error(ErrorKind::OutOfMemory, "not enough memory for the colour plots");
}

// MainText follows whichever method ran last.
void Publish(ColourMatchState& match, MatchResult& pageResult, MatchFigures figures) {
    pageResult = MakeMatchResult(figures);
    match.MainText = pageResult.MainText;
}

// A freshly drawn hue plot with its marks, put into the state only when the analysis completes.
struct HueSide {
    Picture Plot;
    HueHistogram Histogram;
};

// No redraw gives an empty optional, and the caller then uses the kept histogram.
std::optional<HueSide> DrawHueSide(bool redraw, const Picture& input, PlotSize view) {
    if (!redraw) return std::nullopt;
    HueSide side;
    DrawHuePlot(input, HuePlotHeight(view), side.Plot, side.Histogram);
    return side;
}

void KeepHueSide(std::optional<HueSide>& side, Picture& plot, HueHistogram& histogram) {
    if (!side) return;
    plot = std::move(side->Plot);
    histogram = std::move(side->Histogram);
}

void RunHueMethod(Workspace& ws, ColourMatchState& match, bool redrawSource, bool redrawLibrary) {
    std::optional<HueSide> source = DrawHueSide(redrawSource, ws.GridPicture, match.SourceHueView);
    std::optional<HueSide> library =
        DrawHueSide(redrawLibrary, ws.TileColourMap, match.LibraryHueView);
    // Both sides are drawn before match changes, so running out of memory while drawing leaves the
    // kept plots and histograms as they were.
    const MatchFigures figures =
        CompareHueHistograms(source ? source->Histogram : match.SourceHistogram,
                             library ? library->Histogram : match.LibraryHistogram);
    KeepHueSide(source, match.SourceHuePlot, match.SourceHistogram);
    KeepHueSide(library, match.LibraryHuePlot, match.LibraryHistogram);
    Publish(match, match.HueResult, figures);
}

// The hue method.
Status CharacterizeHue(Workspace& ws, ColourMatchState& match, bool redrawSource,
                       bool redrawLibrary) {
    if (ws.MatchRunning) {
        // A request that arrived while the running analysis let messages through.
        ws.MatchRunning = false;
        ws.MatchStale = false;
        return Status::Ok();
    }
    const MatchRunningScope running(ws);
    // Messages run with MatchRunning already set, so a colour-match request they raise takes the
    // early return above; the plot sizes are checked only after they have run.
    ws.Front->PumpMessages();
    if ((redrawSource && !HasSize(match.SourceHueView)) ||
        (redrawLibrary && !HasSize(match.LibraryHueView)))
        return MissingViewSize();
    try {
        RunHueMethod(ws, match, redrawSource, redrawLibrary);
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
    return Status::Ok();
}

void RunYuvMethod(Workspace& ws, ColourMatchState& match, bool redrawSource, bool redrawLibrary) {
    Picture sourcePlot, libraryPlot;
    // An undrawn source keeps its last dot count, so a library-only redraw is still compared
    // against the kept source plot.
    int sourceDots = match.SourceYuvDots;
    if (redrawSource) sourceDots = CreateSourceYUV32(ws, match.SourceYuvView, sourcePlot);
    if (redrawLibrary) CreateLibraryYUV32(ws, match.LibraryYuvView, libraryPlot);
    // Without source dots there is nothing to match: no figure rather than the plot frames'.
    const MatchFigures figures =
        sourceDots == 0 ? MatchFigures{}
                        : CompareYUV32(redrawSource ? sourcePlot : match.SourceYuvPlot,
                                       redrawLibrary ? libraryPlot : match.LibraryYuvPlot);
    if (redrawSource) {
        match.SourceYuvPlot = std::move(sourcePlot);
        match.SourceYuvDots = sourceDots;
    }
    if (redrawLibrary) match.LibraryYuvPlot = std::move(libraryPlot);
    Publish(match, match.AltResult, figures);
}

}  // namespace

Status CharacterizeLibrary(Workspace& ws, ColourMatchState& match, bool redrawSource,
                           bool redrawLibrary) {
    // With the preference off, the YCbCr method is used.
    if (!ws.Prefs.UseRGBPlots)
        return CharacterizeLibraryAlt(ws, match, redrawSource, redrawLibrary);
    return CharacterizeHue(ws, match, redrawSource, redrawLibrary);
}

Status CharacterizeLibraryAlt(Workspace& ws, ColourMatchState& match, bool redrawSource,
                              bool redrawLibrary) {
    // Unlike the hue method, a dropped request here leaves both flags set for the running analysis
    // to clear.
    if (ws.MatchRunning) return Status::Ok();
    const MatchRunningScope running(ws);
    if ((redrawSource && !HasSize(match.SourceYuvView)) ||
        (redrawLibrary && !HasSize(match.LibraryYuvView)))
        return MissingViewSize();
    try {
        RunYuvMethod(ws, match, redrawSource, redrawLibrary);
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
    return Status::Ok();
}

}  // namespace tz
