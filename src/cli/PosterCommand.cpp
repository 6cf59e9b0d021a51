// tzmosaic poster: a mosaic of any size up to 4 gigapixels, made and written band by band.
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/WorkerThreads.h"
#include "cli/CliFrontEnd.h"
#include "cli/Command.h"
#include "cli/OutputFiles.h"
#include "cli/ToolOptions.h"
#include "cli/ToolStatus.h"
#include "engine/Grid.h"
#include "engine/LoadPicture.h"
#include "lang/DefaultEnglish.h"
#include "library/LibraryLoader.h"
#include "poster/PosterLimits.h"
#include "poster/RenderPoster.h"
#include "workspace/Workspace.h"

namespace tz::cli {
namespace {

// Shown with every usage error through ReportUsage and handed to the registrar as the command's
// help; the ranges and defaults it states are those the option reading below enforces.
const char kPosterUsage[] =
    "Usage: tzmosaic poster --source FILE [--library FILE.tlc] -o OUT\n"
    "                       [--tile N] [--columns C | --amount N [--oversize N]]\n"
    "                       [--quality N=80] [--distance N=5] [--no-randomize] [--seed N]\n"
    "                       [--hq-resize] [--blend-strength P=0] [--jpeg-quality N=85]\n"
    "                       [--max-uses N] [--use-all]\n"
    "\n"
    "Makes a mosaic of any size up to 4 gigapixels in bounded memory: the tiles are chosen as\n"
    "render chooses them, and the picture is drawn and written a band of rows at a time, never\n"
    "held whole. For a grid render can also make, the same seed (or --no-randomize) gives the\n"
    "same tiles, and a PNG poster has the pixels of render's PNG at the same blend strength.\n"
    "OUT's extension chooses the format: .jpg and .jpeg a baseline JPEG (at most 65,500\n"
    "pixels a side), .png PNG, .tif and .tiff a tiled pyramidal BigTIFF (JPEG tiles of 256\n"
    "pixels, each level half the one before), .dzi a Deep Zoom picture: OUT_files/LEVEL/\n"
    "COLUMN_ROW.jpg, OUT.dzi, and OUT.html, a page that pans and zooms it in a browser from\n"
    "the local files. Files are written under temporary names and renamed into place when\n"
    "whole; a failed or stopped run leaves nothing behind.\n"
    "\n"
    "  --source FILE        the source picture, loaded as render loads it\n"
    "  --library FILE.tlc   the tile library; by default \"Food 1250.tlc\", as for render\n"
    "  -o OUT               the poster file\n"
    "  --tile N             tile size in pixels, from 8 up to the library's tile size; 36 by\n"
    "                       default, or the library's tile size when that is smaller\n"
    "  --columns C          tiles across, 1..1000000; the rows follow the source's aspect\n"
    "  --amount N           magnification in tenths, 10..99: the grid render computes for\n"
    "                       --amount and --oversize, without its size limit (30 by default)\n"
    "  --oversize N         oversize in fifths, 5..15; 6 by default\n"
    "  --quality N          width of the colour window of candidate tiles, 0..99; 80 by default\n"
    "  --distance N         1..10, 5 by default: each cell takes one of its N best-matching\n"
    "                       tiles, as for render\n"
    "  --no-randomize       keep copies apart instead of choosing among the best at random\n"
    "  --seed N             fixes the random generator: the same seed gives the same poster\n"
    "  --hq-resize          scale tiles with a filter instead of a plain stretch\n"
    "  --blend-strength P   how much of the source shines through, 0..100; 0 by default (the\n"
    "                       plain mosaic)\n"
    "  --jpeg-quality N     JPEG quality, 0..100; 85 by default\n"
    "  --max-uses N         no tile is placed more than N times, 1..1000000; the tiles are\n"
    "                       then chosen together, as render chooses them with the same\n"
    "                       limits, for grids of up to 250,000 cells\n"
    "  --use-all            every tile of the library is placed at least once (with fewer\n"
    "                       cells than tiles: every cell a different tile), with --max-uses\n"
    "                       or else the smallest maximum that makes it possible\n"
    "\n"
    "The rendering summary goes to stdout; progress (on a terminal) and errors to stderr.\n"
    "A poster above 4 gigapixels, above the format's limits or larger than the free space\n"
    "where it goes, and tile usage limits that cannot be met or a grid too large for them,\n"
    "are refused before anything is made, with the reason. Exit status: 0 done; 1 usage;\n"
    "2 unreadable or invalid input; 3 refused by a limit or without memory; 4 a write failed.\n";

// The first list holds the options that take a value, the second the bare switches; an option in
// neither list is an error for the OptionReader.
OptionTable PosterOptions() {
    return {
        {"--source", "--library", "-o", "--tile", "--columns", "--amount", "--oversize",
         "--quality", "--distance", "--seed", "--blend-strength", "--jpeg-quality", "--max-uses"},
        {"--no-randomize", "--hq-resize", "--use-all"}};
}

// A signal that asks the tool to end (Ctrl+C, kill) while a poster is made: the run stops at its
// next message pump and removes what it made (a Deep Zoom folder included, which the removal of
// temporary files on a signal does not reach), and the tool then ends by the signal.
std::atomic<int> gStopSignal{0};

// Only stores the signal number in an atomic, which is all a handler may safely do; the stop
// itself happens when PosterFrontEnd's pump sees it, and EndBySignal ends the process afterwards.
extern "C" void RequestStop(int signal) {
    gStopSignal = signal;
}

// Only signals still at their default are taken over.
void StopOnSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction present {};
        // A null new action only reads the current disposition; a signal already ignored (as
        // SIGHUP under nohup) or handled elsewhere keeps its handler, and a failed query leaves
        // the signal alone.
        if (sigaction(signal, nullptr, &present) != 0 || present.sa_handler != SIG_DFL) continue;
        struct sigaction stop {};
        stop.sa_handler = RequestStop;
        // The value-initialised struct leaves sa_flags at zero, so the handler stays installed for
        // repeated signals and nothing extra is blocked while it runs.
        sigemptyset(&stop.sa_mask);
        sigaction(signal, &stop, nullptr);
    }
}

// Called once the poster run has returned, so its removal of partial output has already happened
// before the process ends.
void EndBySignal() {
    const int signal = gStopSignal;
    // No stop signal arrived: the caller goes on to report the outcome normally.
    if (signal == 0) return;
    // The default disposition is restored first so that raise ends the process by the signal, and
    // the parent sees a death by signal rather than an exit code.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The tool's front end while a poster is made: a stop signal becomes a stop request.
class PosterFrontEnd : public CliFrontEnd {
  public:
    // The workspace is held by reference; in RunPoster it is declared before the front end, so it
    // outlives it.
    explicit PosterFrontEnd(Workspace& ws) : CliFrontEnd("poster"), ws_(ws) {}

    void PumpMessages() override {
        CliFrontEnd::PumpMessages();
        // The flag is only ever set, never cleared, so one signal aborts the rest of the run even
        // if later pumps see no new signal.
        if (gStopSignal) ws_.AbortRequested = true;
    }

  private:
    Workspace& ws_;
};

constexpr int kDefaultJpegQuality = 85;
// The upper bound of --columns, matching the usage text's 1..1000000.
constexpr int kMostColumns = 1'000'000;

// What the command line asks of the poster before any input is loaded; an empty Columns means the
// grid comes from --amount and --oversize as render computes it.
struct PosterRequest {
    std::string Source;
    std::string Library;
    PosterOutput Output;
    std::optional<int> Columns;
    int BlendStrength = 0;
};

// The options that do not depend on the loaded source and library.
PosterRequest ReadRequest(OptionReader& options, Workspace& ws) {
    // Range and format errors are kept by the OptionReader rather than returned, so the caller
    // checks options.Ok() after this call.
    PosterRequest request;
    request.Source = options.Required("--source");
    request.Library = LibraryOrDefault(options);
    request.Output.Path = options.Required("-o");
    request.Output.JpegQuality = options.Number("--jpeg-quality", kDefaultJpegQuality, 0, 100);
    // The form without a default gives an empty optional when --columns is absent, which JobOf
    // reads as the request to compute the grid.
    request.Columns = options.Number("--columns", 1, kMostColumns);
    request.BlendStrength = options.Number("--blend-strength", 0, 0, 100);
    // Each bar's current position is the default and its Min and Max the accepted range, so a
    // fresh Workspace supplies the defaults the usage text lists.
    ws.QBar.Position = options.Number("--quality", ws.QBar.Position, ws.QBar.Min, ws.QBar.Max);
    ws.DistanceBar.Position = options.Number("--distance", ws.DistanceBar.Position,
                                             ws.DistanceBar.Min, ws.DistanceBar.Max);
    ws.AmountBar.Position =
        options.Number("--amount", ws.AmountBar.Position, ws.AmountBar.Min, ws.AmountBar.Max);
    ws.XXLBar.Position =
        options.Number("--oversize", ws.XXLBar.Position, ws.XXLBar.Min, ws.XXLBar.Max);
    if (options.Has("--no-randomize")) ws.Prefs.Randomize = false;
    if (options.Has("--hq-resize")) ws.Prefs.QualityResize = true;
    // Seeded only when --seed is given; otherwise the generator keeps whatever start the Workspace
    // gives it.
    if (const std::optional<uint64_t> seed = options.Unsigned("--seed")) ws.Rng.Seed(*seed);
    ApplyUsageLimitOptions(options, ws);
    return request;
}

// Checks that need only the command line, made before anything is loaded; an empty string means
// none failed.
std::string UsageProblem(const OptionReader& options, const PosterRequest& request) {
    // --columns fixes the grid directly, so the options that only feed ComputeGrid would be
    // silently ignored beside it.
    if (options.Has("--columns") && (options.Has("--amount") || options.Has("--oversize")))
        return "--columns does not go with --amount or --oversize";
    // The suffix check also guarantees LoadInputs can strip exactly four characters to get the
    // library's base name.
    if (!request.Library.ends_with(".tlc")) return "--library must name a .tlc file";
    if (PosterFormatOf(request.Output.Path) == PosterFormat::Unknown)
        return "-o: a poster is written as .jpg, .jpeg, .png, .tif, .tiff or .dzi";
    return {};
}

// Returns kDone when both inputs loaded, else the exit status already reported.
int LoadInputs(Workspace& ws, const PosterRequest& request) {
    if (const PictureLoadOutcome loaded = LoadPicture(ws, request.Source); !loaded.Result.ok())
        return ReportFailure("poster", loaded.Result);
    // LoadLibrary works from the base name without its extension: "Food 1250.tlc" becomes "Food
    // 1250".
    ws.LibraryBase = request.Library.substr(0, request.Library.size() - 4);
    if (Status library = LoadLibrary(ws, LibraryCaller::StartUp); !library)
        return ReportFailure(*ws.Front, "poster", library);
    return kDone;
}

// The job from the loaded source and library: --tile within 8 and the library's tile size,
// the grid by --columns or as render computes it.
std::optional<PosterJob> JobOf(OptionReader& options, const Workspace& ws,
                               const PosterRequest& request) {
    // Raised to the minimum so that the range stays non-empty when the library's tiles are
    // smaller: with the usage's 8 and 36, a 6-pixel library allows only 8, and a 24-pixel one
    // 8..24 with 24 as the default.
    const int largest = std::max<int>(ws.LibraryTileSize, kMinPosterTile);
    PosterJob job;
    job.TileSize =
        options.Number("--tile", std::min(kDefaultPosterTile, largest), kMinPosterTile, largest);
    // --tile can only be checked here, once the library fixes its range; a failure leaves its
    // message in options.Error() for the caller.
    if (!options.Ok()) return std::nullopt;
    job.Grid = request.Columns
                   ? PosterGridOfColumns(ws.SourceWidth, ws.SourceHeight, *request.Columns)
                   : ComputeGrid(ws.SourceWidth, ws.SourceHeight, job.TileSize,
                                 ws.AmountBar.Position, ws.XXLBar.Position);
    job.BlendStrength = request.BlendStrength;
    job.QualityResize = ws.Prefs.QualityResize;
    return job;
}

// Order matters: usage checks run before any loading, output paths are checked against the inputs
// as loaded, and the job needs the loaded source and library.
int RunPoster(const std::vector<std::string>& args) {
    OptionReader options(args, PosterOptions());
    Workspace ws;
    const PosterRequest request = ReadRequest(options, ws);
    if (!options.Ok()) return ReportUsage("poster", options.Error(), kPosterUsage);
    if (const std::string problem = UsageProblem(options, request); !problem.empty())
        return ReportUsage("poster", problem, kPosterUsage);

    // Installed before loading, so a stop signal at any later point is held until the next pump
    // turns it into an abort request.
    StopOnSignals();
    BindWorkerThreads();
    LoadDefaultEnglish();
    PosterFrontEnd frontEnd(ws);
    frontEnd.Serve(ws);
    if (const int failed = LoadInputs(ws, request); failed != kDone) return failed;
    // The source is taken from the Workspace after loading, so the name compared is the one the
    // load recorded.
    const std::vector<std::string> inputs{ws.SourceFile, request.Library};
    // Not checked as a picture: the poster formats were already accepted by PosterFormatOf in
    // UsageProblem.
    if (const std::string problem = OutputProblem("-o", request.Output.Path, false, inputs);
        !problem.empty())
        return ReportUsage("poster", problem, kPosterUsage);
    const std::optional<PosterJob> job = JobOf(options, ws, request);
    // JobOf fails only through the --tile check, so the OptionReader's error names the cause.
    if (!job) return ReportUsage("poster", options.Error(), kPosterUsage);
    const Status made = RenderPoster(ws, *job, request.Output);
    // Placed between the run and the report, so a stopped run ends by its signal instead of
    // reporting the abort as a failure.
    EndBySignal();
    if (!made) return ReportFailure(*ws.Front, "poster", made);
    return FinishStdout("poster", kDone);
}

// A namespace-scope object, built during static initialisation, that hands the registrar the
// command's name, summary, usage text and entry point.
const CommandRegistrar kRegistrar({"poster", "make a mosaic of any size, streamed to a file",
                                   kPosterUsage, RunPoster});

}  // namespace
}  // namespace tz::cli
