// tzmosaic render: a mosaic from a source picture and a tile library.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FrontEnd.h"
#include "base/WorkerThreads.h"
#include "cli/CliFrontEnd.h"
#include "cli/Command.h"
#include "cli/OutputFiles.h"
#include "cli/RenderEnhance.h"
#include "cli/RenderProject.h"
#include "cli/ToolOptions.h"
#include "cli/ToolStatus.h"
#include "engine/LoadPicture.h"
#include "engine/SetSize.h"
#include "engine/StartProcess.h"
#include "engine/XtraRenderer.h"
#include "imageio/ImageIO.h"
#include "lang/DefaultEnglish.h"
#include "lang/NoticeText.h"
#include "library/LibraryLoader.h"
#include "library/SelfMosaic.h"
#include "output/SaveMosaic.h"
#include "output/XtraLevel.h"
#include "workspace/Workspace.h"

namespace tz::cli {
namespace {

// Shown with every usage error and registered as the command's help; the defaults and ranges it
// states come from the Workspace bars and the option reading below.
const char kRenderUsage[] =
    "Usage: tzmosaic render --source FILE [--library FILE.tlc] -o OUT\n"
    "                       [--tile N=36] [--amount N=30] [--quality N=80] [--distance N=5]\n"
    "                       [--oversize N=6] [--no-randomize] [--hq-resize] [--max-size N]\n"
    "                       [--seed N] [--enhance] [--[no-]anti-alias] [--[no-]blend]\n"
    "                       [--[no-]blur] [--[no-]colorize] [--[no-]sharpen]\n"
    "                       [--blend-strength P=50] [--jpeg-quality N=75]\n"
    "                       [--placement FILE.csv] [--project FILE.set]\n"
    "                       [--xtra [--level 0..4]] [--self] [--max-uses N] [--use-all]\n"
    "\n"
    "Makes a mosaic as the program's create button does, with the settings of a fresh start,\n"
    "and writes it to OUT as the program saves it, in the format of OUT's extension: .jpg\n"
    "and .jpeg (or none) JPEG, .png PNG, .bmp BMP, .tif and .tiff TIFF, .webp WebP (lossy, at\n"
    "the JPEG quality); other extensions are refused. A link is followed to its file; a\n"
    "device or FIFO is written directly. A read-only file, or an input file, is not replaced.\n"
    "\n"
    "  --source FILE        the source picture\n"
    "  --library FILE.tlc   the tile library; by default the one a fresh start loads,\n"
    "                       \"Food 1250.tlc\" in the libraries folder (or the copy shipped\n"
    "                       with the program; see tzmosaic folders)\n"
    "  -o OUT               the mosaic file\n"
    "  --tile N             tile size in pixels, from 24 up to 1.2 times the library's tile\n"
    "                       size, rounded down to a multiple of 4 (84 for 72-pixel tiles, 304\n"
    "                       for 256; 24 for tiles under 24 pixels, which are enlarged); 36 by\n"
    "                       default, or the nearest size the library allows\n"
    "  --amount N           magnification in tenths, 10..99; 30 by default\n"
    "  --quality N          width of the colour window of candidate tiles, 0..99; 80 by default\n"
    "  --distance N         1..10, 5 by default: each cell takes one of its N best-matching\n"
    "                       tiles. With randomize on (the default) it is drawn at random, so\n"
    "                       copies of a tile may stand side by side; with --no-randomize it is\n"
    "                       one not placed within N cells, as far as the N tiles allow\n"
    "  --oversize N         oversize in fifths, 5..15; 6 by default (a fresh start), 5 with "
    "--xtra\n"
    "  --no-randomize       keep copies apart (see --distance) instead of choosing among the\n"
    "                       best at random\n"
    "  --hq-resize          scale tiles with a filter instead of a plain stretch\n"
    "  --max-size N         largest source side, 1000..10000 (\"Override max size\"; else 1000)\n"
    "  --seed N             fixes the random generator: the same seed gives the same mosaic\n"
    "  --enhance            enhances the mosaic as the enhance button does, in this order:\n"
    "    --[no-]anti-alias    smooth the tile edges; off by default\n"
    "    --[no-]blend         blend the mosaic with the source picture; on by default\n"
    "    --[no-]blur          blur the source picture before the blend; on by default\n"
    "    --[no-]colorize      pull each cell towards its colour in the source; on by default\n"
    "    --[no-]sharpen       sharpen the result; on by default\n"
    "  --blend-strength P   the blend bar, 0..100; 50 by default. With --enhance it is the\n"
    "                       strength of the blend and colorize steps; without it OUT is the\n"
    "                       mosaic with the source showing through at this strength (0: the\n"
    "                       plain mosaic)\n"
    "  --jpeg-quality N     JPEG (and WebP) quality of OUT, 0..100; 75 by default\n"
    "  --placement FILE.csv the chosen tiles: a \"column,row,tile\" header, then one line a\n"
    "                       cell in visiting order (column by column), all counted from 1\n"
    "  --project FILE.set   takes the source picture, the library and the settings from a\n"
    "                       project file (as \"Load project\"); --source and --library may then\n"
    "                       be left out. Options given on the command line are applied after\n"
    "                       the project and override its values.\n"
    "  --xtra               Xtra large renderer: up to 250 megapixels in one picture;\n"
    "                       --oversize is 5 by default. Its enhancement is --level, not\n"
    "                       --enhance, which it refuses\n"
    "  --level N            Xtra large enhancement level, 0..4 (0: tiles unchanged; 1..4\n"
    "                       blend 15, 20, 23 or 26 % of the source into the tiles)\n"
    "  --self               self-mosaic: the tiles are cut from the source at the current\n"
    "                       grid (at most 7500); --library is not needed\n"
    "  --max-uses N         no tile is placed more than N times, 1..1000000; the tiles are\n"
    "                       then chosen together, with the least total colour difference the\n"
    "                       limits allow (not with --xtra)\n"
    "  --use-all            every tile of the library is placed at least once (with fewer\n"
    "                       cells than tiles: every cell a different tile), with --max-uses\n"
    "                       or else the smallest maximum that makes it possible. Limits that\n"
    "                       cannot be met are refused before anything is drawn (exit 3)\n"
    "\n"
    "Logbook lines (the rendering summary and the likeness report: PSNR and mean CIE76\n"
    "colour difference against the source at 3 x 3 pixels a cell, tiles used, most uses of\n"
    "one tile, copies closer than the distance) go to stdout; progress (on a terminal) and\n"
    "errors to stderr. Exit status: 0 done; 1 usage; 2 unreadable or invalid input; 3 refused\n"
    "by a limit (mosaic size, a grid without cells, tile usage limits, not enough memory); 4 a\n"
    "write failed.\n";

// The enhancement options are appended by AddEnhanceOptions: --blend-strength with a value,
// --enhance, and a --name and --no-name switch for each of the five boxes.
OptionTable RenderOptions() {
    OptionTable table{{"--source", "--library", "-o", "--tile", "--amount", "--quality",
                       "--distance", "--oversize", "--max-size", "--seed", "--jpeg-quality",
                       "--placement", "--project", "--level", "--max-uses"},
                      {"--no-randomize", "--hq-resize", "--xtra", "--self", "--use-all"}};
    AddEnhanceOptions(table);
    return table;
}

constexpr int kDefaultJpegQuality = 75;

// Empty strings stand for options not given; Source and Library may stay empty with --project, and
// Library also with --self.
struct RenderRequest {
    std::string Source;
    std::string Library;
    std::string Output;
    std::string Placement;
    std::string Project;
    int JpegQuality = kDefaultJpegQuality;
};

// --level N of the Xtra large group: Auto enhance on with level N (1..4), or off (0).
void ApplyXtraLevel(OptionReader& options, Workspace& ws) {
    // The form without a default leaves the level empty when --level is absent; then, or when Xtra
    // large is off, nothing changes here and RunRender refuses --level without --xtra.
    const std::optional<int> level = options.Number("--level", 0, 4);
    if (!level || !ws.XtraLargeOn) return;
    // Level 0 only switches auto enhance off and keeps the previous level button; 1..4 also choose
    // that button.
    ws.XtraAutoEnhance = *level > 0;
    if (*level > 0) ws.XtraLevelButton = *level;
    AutoBoxSet(ws);
}

// The options that do not depend on the library; the tile size follows its load. Settings that
// are not given keep the workspace's values, so that they can be applied over a project's.
RenderRequest ReadRequest(OptionReader& options, Workspace& ws) {
    // Called twice when a project is given: first from RunRender, then again from LoadInputs after
    // the project is applied, so the command line's values win; unset options fall back to the
    // workspace's present values either way.
    RenderRequest request;
    request.Project = options.Text("--project");
    const bool fromProject = !request.Project.empty();
    // With a project, a missing --source is allowed and leaves Source empty; without one, Required
    // records an error.
    request.Source = fromProject ? options.Text("--source") : options.Required("--source");
    // The default library is filled in only when neither a project nor --self can supply the
    // tiles.
    request.Library = fromProject || options.Has("--self") ? options.Text("--library")
                                                           : LibraryOrDefault(options);
    request.Output = options.Required("-o");
    request.Placement = options.Text("--placement");
    request.JpegQuality = options.Number("--jpeg-quality", kDefaultJpegQuality, 0, 100);
    ws.QBar.Position = options.Number("--quality", ws.QBar.Position, ws.QBar.Min, ws.QBar.Max);
    ws.DistanceBar.Position = options.Number("--distance", ws.DistanceBar.Position,
                                             ws.DistanceBar.Min, ws.DistanceBar.Max);
    if (options.Has("--no-randomize")) ws.Prefs.Randomize = false;
    if (options.Has("--hq-resize")) ws.Prefs.QualityResize = true;
    if (const std::optional<uint64_t> seed = options.Unsigned("--seed")) ws.Rng.Seed(*seed);
    ApplyCreationOptions(options, ws);
    ApplyEnhanceOptions(options, ws);
    ApplyXtraLevel(options, ws);
    ApplyUsageLimitOptions(options, ws);
    // Stored in the preferences so that the save of OUT uses the requested JPEG and WebP quality.
    ws.Prefs.JpegQuality = request.JpegQuality;
    return request;
}

// Cells are numbered column by column from 1, so with 4 rows cell 6 gives column (5 / 4) + 1 = 2
// and row (5 % 4) + 1 = 2.
std::string PlacementCsv(const Workspace& ws) {
    std::string csv = "column,row,tile\n";
    const std::vector<PlacedCell>& cells = ws.Engine.CellList;
    const int rows = ws.Engine.PlacementRows;
    // Starts at index 1, so element 0 of the cell list is never written; each later entry gives
    // one line in the list's order.
    for (size_t i = 1; i < cells.size(); ++i) {
        const int cell = cells[i].Cell;
        csv += std::to_string((cell - 1) / rows + 1) + "," + std::to_string((cell - 1) % rows + 1) +
               "," + std::to_string(cells[i].Tile) + "\n";
    }
    return csv;
}

// A grid without cells: the same warning as the create button's, exit 3.
int ReportNoCells(Workspace& ws) {
    ws.Front->ShowWarning(MessageText(Message::GridHasNoCells));
    return kRefused;
}

// The exit status for a press of the create button that did not give a mosaic; the refusal's
// warning goes to stderr.
int ReportRefusal(FrontEnd& frontEnd, const StartOutcome& outcome) {
    // The refusal's notices are shown first whatever the verdict, so each exit status below comes
    // after its warning.
    ShowNotices(frontEnd, outcome.Refusal);
    switch (outcome.Verdict) {
        case StartVerdict::TooLarge:
        case StartVerdict::NoCells:
        case StartVerdict::OverLimit:
            return kRefused;
        // No usable library is an input problem, exit 2, not a refusal by a limit.
        case StartVerdict::NoLibrary:
            return kBadInput;
        default:
            break;
    }
    // Any other verdict: a failed render is reported with its own status; a render that succeeded
    // but drew nothing was stopped.
    if (!outcome.Render.Result.ok())
        return ReportFailure(frontEnd, "render", outcome.Render.Result);
    std::fputs("tzmosaic render: the rendering stopped before the mosaic was drawn\n", stderr);
    return kBadInput;
}

// OUT is written as "Save mosaic" writes it: the Xtra large picture, the enhanced picture, else
// the mosaic composed with the source at the blend bar's strength. The tool ends after saving,
// so the composed picture need not stay in the Workspace. A failure is told by its warning.
int WriteResults(Workspace& ws, const RenderRequest& request, const Picture* xtraPicture) {
    // xtraPicture is non-null only on the Xtra large path; NotKept lets the composed picture be
    // dropped after the save.
    if (Status saved = SaveChosenFile(ws, request.Output, xtraPicture, ComposedPicture::NotKept);
        !saved) {
        ShowNotices(*ws.Front, saved);
        // The saving failure's notices were shown, so only its exit status is returned.
        return ExitCodeFor(saved);
    }
    // The placement file is written only after OUT was saved, so a failed save never leaves a
    // placement file behind.
    if (!request.Placement.empty()) {
        if (Status written = WriteFileAtomically(request.Placement, PlacementCsv(ws)); !written)
            return ReportFailure("render", written);
    }
    return kDone;
}

// The source picture and the library: from the command line, from a project, or from a project
// with either replaced. A picture is loaded again when --max-size changes the project's bound.
int LoadInputs(OptionReader& options, Workspace& ws, const RenderRequest& request) {
    // The project loads the picture and library through its own hooks; its notices are shown even
    // when it loaded.
    if (!request.Project.empty()) {
        const Status project = LoadRenderProject(ws, request.Project);
        if (!project) return ReportFailure(*ws.Front, "render", project);
        ShowNotices(*ws.Front, project);
        ReadRequest(options, ws);  // the command line overrides the project
    }
    // Only with a project and --max-size does the project's picture have to be loaded again at the
    // new bound.
    const bool reload = !request.Project.empty() && options.Has("--max-size");
    // With --source given it always wins; with a project, --max-size and no --source, the
    // project's picture (ws.SourceFile) is loaded again; otherwise an empty source leaves the
    // picture as the project loaded it.
    const std::string source = request.Source.empty() && reload ? ws.SourceFile : request.Source;
    if (!source.empty()) {
        if (const PictureLoadOutcome loaded = LoadPicture(ws, source); !loaded.Result.ok())
            return ReportFailure("render", loaded.Result);
    }
    // An empty library keeps the one the project loaded, or none for --self.
    if (!request.Library.empty()) {
        // RunRender has already checked the .tlc suffix, so four characters strip exactly the
        // extension.
        ws.LibraryBase = request.Library.substr(0, request.Library.size() - 4);
        if (Status library = LoadLibrary(ws, LibraryCaller::StartUp); !library)
            return ReportFailure(*ws.Front, "render", library);
    }
    return kDone;
}

// The output files against the inputs as loaded, a project's included.
std::string OutputsProblem(const Workspace& ws, const RenderRequest& request) {
    // The library is rebuilt from the loaded base name, so a library named only inside the project
    // is still compared; an empty base gives an empty entry that OutputProblem skips.
    const std::string library = ws.LibraryBase.empty() ? std::string() : ws.LibraryBase + ".tlc";
    const std::vector<std::string> inputs{ws.SourceFile, library, request.Project};
    // -o is checked as a picture so its extension must be a format the program saves; the
    // placement file is checked only against the inputs, and only when -o passed.
    std::string problem = OutputProblem("-o", request.Output, true, inputs);
    if (problem.empty() && !request.Placement.empty())
        problem = OutputProblem("--placement", request.Placement, false, inputs);
    return problem;
}

// The self-mosaic tool switched on: the source cut into the library at the current grid.
int CutSelfMosaicTiles(Workspace& ws) {
    // Cutting tiles needs a grid with cells, which SetSize has just computed.
    if (ws.GridColumns <= 0 || ws.GridRows <= 0) return ReportNoCells(ws);
    const AutoTessarizeOutcome outcome = AutoTessarize(ws, true);
    if (outcome.Cut) return kDone;
    // Too many tiles: the warning says all.
    if (outcome.Result.kind() == ErrorKind::TooLarge) {
        ShowNotices(*ws.Front, outcome.Result);
        return kRefused;
    }
    return ReportFailure(*ws.Front, "render", outcome.Result);
}

// The create button, with the Xtra large renderer and its own picture in Xtra large mode.
int CreateAndWrite(const OptionReader& options, Workspace& ws, const RenderRequest& request) {
    // xtraPicture and hooks are locals captured by reference in the renderer hook; both outlive
    // StartProcess, which is the only place the hook can run.
    Picture xtraPicture;
    RenderHooks hooks;
    hooks.LikenessReport = true;
    if (ws.XtraLargeOn) {
        hooks.XtraLargeRenderer = [&] { return RenderXtraLarge(ws, xtraPicture, hooks); };
    }
    const StartOutcome outcome = StartProcess(ws, hooks);
    // Every case without a drawn mosaic, refused or stopped, goes to ReportRefusal for its exit
    // status.
    if (!outcome.Render.MosaicDrawn) return ReportRefusal(*ws.Front, outcome);
    // The Xtra large path writes its own picture and skips --enhance, which RunRender already
    // refuses with --xtra.
    if (ws.XtraLargeOn) return WriteResults(ws, request, &xtraPicture);
    if (Status enhanced = EnhanceIfAsked(options, ws); !enhanced)
        return ReportFailure("render", enhanced);
    return WriteResults(ws, request, nullptr);
}

// Cheap command-line checks come before any loading; output paths are checked once the inputs are
// known; the tile size waits for the library and the grid for the tile size.
int RunRender(const std::vector<std::string>& args) {
    OptionReader options(args, RenderOptions());
    Workspace ws;
    const RenderRequest request = ReadRequest(options, ws);
    if (!options.Ok()) return ReportUsage("render", options.Error(), kRenderUsage);
    // These checks follow ReadRequest because they read ws.XtraLargeOn as the options set it.
    if (options.Has("--level") && !ws.XtraLargeOn)
        return ReportUsage("render", "--level needs --xtra", kRenderUsage);
    if (options.Has("--enhance") && ws.XtraLargeOn)
        return ReportUsage("render", "--enhance does not apply to --xtra (use --level)",
                           kRenderUsage);
    if ((options.Has("--max-uses") || options.Has("--use-all")) && ws.XtraLargeOn)
        return ReportUsage("render", "--max-uses and --use-all do not go with --xtra",
                           kRenderUsage);
    // An empty library is allowed here (project or --self); a named one must end in .tlc for
    // LoadInputs to strip.
    if (!request.Library.empty() && !request.Library.ends_with(".tlc")) {
        return ReportUsage("render", "--library must name a .tlc file", kRenderUsage);
    }

    BindWorkerThreads();
    LoadDefaultEnglish();
    CliFrontEnd frontEnd("render");
    frontEnd.Serve(ws);
    if (const int failed = LoadInputs(options, ws, request); failed != kDone) return failed;
    if (const std::string problem = OutputsProblem(ws, request); !problem.empty())
        return ReportUsage("render", problem, kRenderUsage);
    // The tile range depends on the loaded library, so --tile is applied only now, and its error
    // checked right after.
    ApplyTileOption(options, ws);
    if (!options.Ok()) return ReportUsage("render", options.Error(), kRenderUsage);
    // SetSize computes the grid from the tile size, which the --self cut and the render then use.
    SetSize(ws);
    if (options.Has("--self")) {
        if (const int refused = CutSelfMosaicTiles(ws); refused != kDone) return refused;
    }
    // Every outcome of the create step, a refusal or failure included, passes through FinishStdout
    // with its exit status.
    return FinishStdout("render", CreateAndWrite(options, ws, request));
}

// A namespace-scope object, built during static initialisation, that hands the registrar the
// command's name, summary, usage text and entry point.
const CommandRegistrar kRegistrar({"render", "make a mosaic from a source picture and a library",
                                   kRenderUsage, RunRender});

}  // namespace
}  // namespace tz::cli
