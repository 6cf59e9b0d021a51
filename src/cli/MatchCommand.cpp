// tzmosaic match: how well a library's colours cover a source picture, as the toolbox shows it.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Raster.h"
#include "cli/CliFrontEnd.h"
#include "cli/Command.h"
#include "cli/OutputFiles.h"
#include "cli/ToolOptions.h"
#include "cli/ToolStatus.h"
#include "engine/LoadPicture.h"
#include "imageio/ImageIO.h"
#include "lang/DefaultEnglish.h"
#include "library/LibraryLoader.h"
#include "match/ColourMatch.h"
#include "workspace/Workspace.h"

namespace tz::cli {
namespace {

// The options described here are those kMatchOptions names; the output lines are those PrintResult
// prints.
const char kMatchUsage[] =
    "Usage: tzmosaic match --source FILE [--library FILE.tlc] [--rgb] [--tile N=36]\n"
    "                      [--amount N=30] [--oversize N=6] [--max-size N] [--plot FILE.png]\n"
    "\n"
    "Plots the colours of the source picture and of the library as the toolbox's colour-match\n"
    "pages do and prints how well the library covers the source:\n"
    "  method=ycbcr|hue\n"
    "  match=P              per cent, two decimals (the hue method can give less than 0);\n"
    "                       match=none when the source leaves nothing to compare\n"
    "\n"
    "  --source FILE        the source picture, loaded as the program loads it\n"
    "  --library FILE.tlc   the tile library; by default \"Food 1250.tlc\", as for render\n"
    "  --rgb                the hue plots (\"Use RGB plots\") instead of the YCbCr plots\n"
    "  --tile N             tile size in pixels, from 24 up to 1.2 times the library's tile\n"
    "                       size, rounded down to a multiple of 4 (84 for 72-pixel tiles, 304\n"
    "                       for 256; 24 for tiles under 24 pixels, which are enlarged); 36 by\n"
    "                       default, or the nearest size the library allows\n"
    "  --amount N           magnification in tenths, 10..99; 30 by default\n"
    "  --oversize N         oversize in fifths, 5..15; 6 by default\n"
    "  --max-size N         largest source side, 1000..10000 (\"Override max size\"; else 1000)\n"
    "  --plot FILE          writes the source plot (left) and the library plot (right) side by\n"
    "                       side, in the format of its extension, as render's -o\n"
    "\n"
    "The tile size, amount and oversize give the tile grid; the source's colours are those of\n"
    "its grid cells. Logbook lines go to stdout, errors to stderr. Exit status: 0 done;\n"
    "1 usage; 2 unreadable or invalid input; 3 not enough memory; 4 the plot could not be\n"
    "written.\n";

// The options that take a value, then --rgb, the one flag.
const OptionTable kMatchOptions{
    {"--source", "--library", "--tile", "--amount", "--oversize", "--max-size", "--plot"},
    {"--rgb"}};

constexpr int kPlotJpegQuality = 90;

// The two plots next to each other on white, source left.
Picture SideBySide(const Picture& left, const Picture& right) {
    // The canvas is as wide as both plots together and as tall as the taller one. Plots of 256x256
    // and 256x200 give 512x256, with 56 white rows under the right plot.
    Picture both(left.Width() + right.Width(), std::max(left.Height(), right.Height()));
    both.Fill(255, 255, 255);
    for (int y = 0; y < left.Height(); ++y)
        for (int x = 0; x < left.Width(); ++x)
            SetPixelColour(both, x, y, PixelColour(left, x, y));
    for (int y = 0; y < right.Height(); ++y)
        for (int x = 0; x < right.Width(); ++x)
            SetPixelColour(both, left.Width() + x, y, PixelColour(right, x, y));
    return both;
}

void PrintResult(const MatchResult& result, bool hue) {
    std::printf("method=%s\n", hue ? "hue" : "ycbcr");
    // When HasFigure is false the source left nothing to compare, and match=none is printed; with
    // the hue method the figure can be negative.
    if (result.HasFigure)
        std::printf("match=%.2f\n", result.Percentage);
    else
        std::printf("match=none\n");
}

Status WritePlots(const ColourMatchState& match, bool hue, const std::string& file) {
    // Only the pair for the method in use is written, the same choice that PrintResult reports.
    const Picture plots = hue ? SideBySide(match.SourceHuePlot, match.LibraryHuePlot)
                              : SideBySide(match.SourceYuvPlot, match.LibraryYuvPlot);
    return SavePictureFile(plots, file, kPlotJpegQuality);
}

// The library comes first: its load sets the tile size bar's range, and the picture load ends
// with the grid computation that makes GridPicture.
int RunMatch(const std::vector<std::string>& args) {
    OptionReader options(args, kMatchOptions);
    const std::string source = options.Required("--source");
    const std::string library = LibraryOrDefault(options);
    // An empty text means no plot is written.
    const std::string plot = options.Text("--plot");
    Workspace ws;
    // --rgb sets the preference the toolbox uses; it is read back below to pick the result and the
    // plots.
    ws.Prefs.UseRGBPlots = options.Has("--rgb");
    ApplyCreationOptions(options, ws);
    if (!options.Ok()) return ReportUsage("match", options.Error(), kMatchUsage);
    // Checked before anything loads, because the four-character extension is cut off below to form
    // LibraryBase.
    if (!library.ends_with(".tlc"))
        return ReportUsage("match", "--library must name a .tlc file", kMatchUsage);
    if (!plot.empty()) {
        // The source and library paths are passed along with the plot path, and any problem ends
        // the command before any work is done.
        if (std::string problem = OutputProblem("--plot", plot, true, {source, library});
            !problem.empty())
            return ReportUsage("match", problem, kMatchUsage);
    }

    LoadDefaultEnglish();
    CliFrontEnd frontEnd("match");
    frontEnd.Serve(ws);
    // LibraryBase is the path without ".tlc": "Food 1250.tlc" becomes "Food 1250"; the check above
    // guarantees there are four characters to cut.
    ws.LibraryBase = library.substr(0, library.size() - 4);
    // Loaded as at start-up; unlike the other failures here, this report is also given the front
    // end.
    if (Status loaded = LoadLibrary(ws, LibraryCaller::StartUp); !loaded)
        return ReportFailure(frontEnd, "match", loaded);
    ApplyTileOption(options, ws);
    if (!options.Ok()) return ReportUsage("match", options.Error(), kMatchUsage);
    // The picture load also computes the grid, whose cells give the source colours compared below.
    if (const PictureLoadOutcome loaded = LoadPicture(ws, source); !loaded.Result.ok())
        return ReportFailure("match", loaded.Result);

    ColourMatchState match;
    // Fills match with the results and plots for both methods; one pair is chosen below.
    if (Status analysed = CharacterizeLibrary(ws, match, true, true); !analysed)
        return ReportFailure("match", analysed);
    const bool hue = ws.Prefs.UseRGBPlots;
    // AltResult holds the YCbCr figure, printed when --rgb is absent.
    PrintResult(hue ? match.HueResult : match.AltResult, hue);
    if (!plot.empty()) {
        // A plot that cannot be written fails the command even though the figure has already been
        // printed.
        if (Status written = WritePlots(match, hue, plot); !written)
            return ReportFailure("match", written);
    }
    // Built during static initialisation, which makes "match" one of the commands Commands()
    // lists.
    return FinishStdout("match", kDone);
}

const CommandRegistrar kRegistrar({"match", "how well a library's colours cover a source picture",
                                   kMatchUsage, RunMatch});

}  // namespace
}  // namespace tz::cli
