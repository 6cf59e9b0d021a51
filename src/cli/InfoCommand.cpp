// tzmosaic info: the grid and mosaic figures a source picture gives.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliFrontEnd.h"
#include "cli/Command.h"
#include "cli/ToolOptions.h"
#include "cli/ToolStatus.h"
#include "engine/Grid.h"
#include "engine/LoadPicture.h"
#include "lang/DefaultEnglish.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"
#include "library/LibraryLoader.h"
#include "workspace/Workspace.h"

namespace tz::cli {
namespace {

// The options described here are those kInfoOptions names, and the figures are those PrintFigures
// prints, one key=value per line.
const char kInfoUsage[] =
    "Usage: tzmosaic info --source FILE [--library FILE.tlc] [--tile N=36] [--amount N=30]\n"
    "                     [--oversize N] [--max-size N] [--xtra]\n"
    "\n"
    "Loads the source picture as the program does (a longer side above the maximum size is\n"
    "reduced to it, one below 100 pixels enlarged to 500) and prints the figures of the tile\n"
    "grid as key=value lines:\n"
    "  source=WxH grid=CxR mosaic=WxH mpix=X.X estimate_mb=N size_check=ok|refused\n"
    "\n"
    "  --library FILE.tlc\n"
    "                 the library whose tile size sets the range of --tile, as for render;\n"
    "                 by default \"Food 1250.tlc\" (only its header is read)\n"
    "  --tile N       tile size in pixels, from 24 up to 1.2 times the library's tile size,\n"
    "                 rounded down to a multiple of 4 (84 for 72-pixel tiles; 24 for tiles\n"
    "                 under 24 pixels); 36 by default, or the nearest size the library allows\n"
    "  --amount N     magnification in tenths, 10..99\n"
    "  --oversize N   oversize in fifths, 5..15; 6 by default (a fresh start), 5 with --xtra\n"
    "  --max-size N   largest source side, 1000..10000 (\"Override max size\"; else 1000)\n"
    "  --xtra         Xtra large mode: the size check allows 250 instead of 100 megapixels\n"
    "\n"
    "Logbook lines (size warnings) go to stdout too. Exit status: 0 done; 1 usage;\n"
    "2 unreadable picture; 3 not enough memory, or a picture larger than the program reads;\n"
    "4 stdout could not be written.\n";

// The options that take a value, then --xtra, the one flag.
const OptionTable kInfoOptions{
    {"--source", "--library", "--tile", "--amount", "--oversize", "--max-size"}, {"--xtra"}};

// The tile size range of the library render would use, from its header alone. Without
// --library, a default library that cannot be read leaves the range of a fresh start.
Status FitTileRange(const OptionReader& options, Workspace& ws) {
    LibraryHeader header;
    // Takes the --library path or the default library; only its header is read, which is enough to
    // know the tile size.
    const Status read = ReadLibraryHeader(LibraryOrDefault(options), header);
    // Only a readable header narrows the size bar; otherwise the bar keeps the range of a fresh
    // Workspace.
    if (read) FitTileSizeBar(ws.SizeBar, header.TileSize);
    // A read failure counts only when the user named the library; a default library that cannot be
    // read is passed over with Ok.
    return options.Has("--library") ? read : Status::Ok();
}

void PrintFigures(const Workspace& ws) {
    // Columns and rows are those left by LoadPicture, which runs before this is called.
    const GridSize grid{ws.GridColumns, ws.GridRows};
    const SizeCheck check = CheckMosaicSize(grid, ws.TileWidth, ws.TileHeight, ws.XtraLargeOn);
    std::printf("source=%dx%d\n", ws.SourceWidth, ws.SourceHeight);
    std::printf("grid=%dx%d\n", grid.Columns, grid.Rows);
    // The mosaic size is multiplied in 64 bits so that a large grid times the tile size cannot
    // overflow int; 300 columns of 36-pixel tiles print as 10800.
    std::printf("mosaic=%lldx%lld\n", static_cast<long long>(int64_t{grid.Columns} * ws.TileWidth),
                static_cast<long long>(int64_t{grid.Rows} * ws.TileHeight));
    std::printf("mpix=%.1f\n", MosaicMegapixels(grid, ws.TileWidth, ws.TileHeight));
    std::printf("estimate_mb=%lld\n", static_cast<long long>(EstimatedBitmapMegabytes(
                                          grid, ws.TileWidth, ws.TileHeight)));
    // Only an Accepted verdict prints ok; any other verdict prints refused, while the figures
    // above are printed either way.
    std::printf("size_check=%s\n", check.Verdict == SizeVerdict::Accepted ? "ok" : "refused");
}

int RunInfo(const std::vector<std::string>& args) {
    OptionReader options(args, kInfoOptions);
    const std::string source = options.Required("--source");
    Workspace ws;
    // Amount, oversize, maximum size and Xtra large come first, before the library is read.
    ApplyCreationOptions(options, ws);
    if (!options.Ok()) return ReportUsage("info", options.Error(), kInfoUsage);
    // A library that was named but cannot be read ends the command here, before any picture is
    // loaded.
    if (Status library = FitTileRange(options, ws); !library) return ReportFailure("info", library);
    // Applied only after FitTileRange, so --tile is judged against the library's range, for
    // example at most 84 for 72-pixel tiles.
    ApplyTileOption(options, ws);
    if (!options.Ok()) return ReportUsage("info", options.Error(), kInfoUsage);

    // The built-in English texts are loaded before the front end serves the workspace and the
    // picture loads, which can raise messages and Logbook lines.
    LoadDefaultEnglish();
    CliFrontEnd frontEnd("info");
    frontEnd.Serve(ws);
    // The source is scaled as the usage describes; size warnings go through the Logbook to stdout.
    const PictureLoadOutcome loaded = LoadPicture(ws, source);
    if (!loaded.Result.ok()) return ReportFailure("info", loaded.Result);
    PrintFigures(ws);
    return FinishStdout("info", kDone);
}

// Built during static initialisation, which makes "info" one of the commands Commands() lists.
const CommandRegistrar kRegistrar({"info", "print the grid and mosaic figures of a source picture",
                                   kInfoUsage, RunInfo});

}  // namespace
}  // namespace tz::cli
