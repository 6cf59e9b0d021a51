/*
 * Runs a poster render from the checks to the finished file. RenderPoster checks the limits first.
 * Then, under a guard that restores the held mosaic's grid and placement, PlaceAndWrite analyses
 * the library if that is pending, logs the summary head, places the tiles and calls DrawAndWrite.
 * DrawAndWrite builds a PosterPicture and passes its bands to the writer that the path's format
 * selects. Timings, the saved name and the written size reach the Logbook only after success.
 * Whatever the result, progress is then hidden and the Rendering and abort flags are cleared.
 */
#include "poster/RenderPoster.h"

#include <filesystem>
#include <new>
#include <string>
#include <utility>

#include "base/FileSystem.h"
#include "base/FrontEnd.h"
#include "engine/RenderSummary.h"
#include "engine/TileAnalysis.h"
#include "imageio/ImageIO.h"
#include "lang/Texts.h"
#include "output/SaveMosaic.h"
#include "poster/DeepZoom.h"
#include "poster/PosterLimits.h"
#include "poster/PosterPicture.h"
#include "poster/PosterPlacement.h"
#include "poster/TiffPyramid.h"
#include "workspace/LogbookActions.h"

namespace tz {
namespace {

// The bytes the poster takes: a Deep Zoom poster's tiles and page counted with its descriptor.
int64_t WrittenBytes(const std::string& path) {
    int64_t bytes = FileSizeOf(path);
    // Only a Deep Zoom poster has more than one file to count.
    if (PosterFormatOf(path) != PosterFormat::DeepZoom) return bytes;
    const std::filesystem::path file(path);
    // The page sits beside the path and is named after its stem; e.g. dir/poster.x adds
    // dir/poster.html.
    bytes += FileSizeOf((file.parent_path() / (file.stem().string() + ".html")).string());
    // With error_code overloads, a failing folder or entry does not throw.
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(DeepZoomFilesFolder(path), ec)) {
        if (entry.is_regular_file(ec)) bytes += static_cast<int64_t>(entry.file_size(ec));
    }
    return bytes;
}

Status WriteByFormat(const PosterPicture& picture, const PosterOutput& output) {
    // The format comes from the path's extension; Unknown falls through to the Unsupported error
    // below.
    switch (PosterFormatOf(output.Path)) {
        case PosterFormat::Jpeg:
            return SaveJpegBands(picture.Bands(), output.Path, output.JpegQuality);
        case PosterFormat::Png:
            return SavePngBands(picture.Bands(), output.Path);
        case PosterFormat::Tiff:
            return SaveTiffPyramid(picture.Bands(), output.Path, output.JpegQuality);
        case PosterFormat::DeepZoom:
            return SaveDeepZoom(picture.Bands(), output.Path, output.JpegQuality);
        case PosterFormat::Unknown:
            break;
    }
    return Status::Error(ErrorKind::Unsupported, output.Path + ": no poster format");
}

// Draws and writes the placed poster; the drawing time goes to the Logbook when it is written.
Status DrawAndWrite(Workspace& ws, const PosterJob& job, const PosterOutput& output,
                    const RenderClock& clock) {
    // This start times only drawing and writing, for CreationTimeLine.
    const int64_t start = clock.NowMilliseconds();
    FrontEnd& frontEnd = *ws.Front;
    frontEnd.SetStatus(PosterText(Poster::DrawingAndWriting));
    // The maximum is the poster height, matching the rows that PosterPicture::Fill counts.
    frontEnd.SetProgressMaximum(job.Height());
    frontEnd.PumpMessages();
    Status written;
    try {
        // The picture lives only inside the try, so its scaled tiles are released before logging.
        const PosterPicture picture(ws, job);
        written = WriteByFormat(picture, output);
    } catch (const std::bad_alloc&) {
        written = Status::Error(ErrorKind::OutOfMemory, "not enough memory for the tiles");
    }
    // A stop that came after the last band leaves the file whole: it stays and counts.
    if (!written && ws.AbortRequested) return Status::Error(ErrorKind::Cancelled, "stopped");
    if (written) AddLogLine(ws, CreationTimeLine(clock.NowMilliseconds() - start));
    return written;
}

Status PlaceAndWrite(Workspace& ws, const PosterJob& job, const PosterOutput& output,
                     const RenderClock& clock) {
    // Placing needs an analysed library, so analysis comes first.
    if (ws.AnalysisPending) {
        if (Status analysed = AnalyzeLib(ws); !analysed) return analysed;
    }
    for (const std::string& line : SummaryHead(job.Grid, job.TileSize, job.TileSize))
        AddLogLine(ws, line);
    // This start covers placing, drawing and writing, and feeds the analysing and total time
    // lines.
    const int64_t start = clock.NowMilliseconds();
    AddLogLine(ws, StartTimeLine(clock.NowTimeOfDay()));
    ws.Front->SetStatus(PosterText(Poster::PlacingTiles));
    if (Status placed = PlacePosterTiles(ws, job); !placed) return placed;
    // A stop still set after placing returns cancels before any drawing starts.
    if (ws.AbortRequested) return Status::Error(ErrorKind::Cancelled, "stopped");
    AddLogLine(ws, AnalyzingTimeLine(clock.NowMilliseconds() - start));
    if (Status written = DrawAndWrite(ws, job, output, clock); !written) return written;
    AddLogLine(ws, TotalTimeLine(clock.NowMilliseconds() - start));
    // Only the file name, not its folder, goes to the Logbook.
    AddLogLine(ws, InterfaceText(TextId::FileSavedAs) + ": " +
                       std::filesystem::path(output.Path).filename().string());
    AddLogLine(ws, FileSizeLine(WrittenBytes(output.Path)));
    return Status::Ok();
}

// The grid, tile size and placement of the Workspace, put back when the poster is done: they
// belong to the mosaic the program holds, which the poster leaves alone.
class KeepMosaicGeometry {
  public:
    // Takes a copy of the engine tables, so that the poster's placement may overwrite ws.Engine.
    explicit KeepMosaicGeometry(Workspace& ws)
        : ws_(ws),
          columns_(ws.GridColumns),
          rows_(ws.GridRows),
          tileWidth_(ws.TileWidth),
          tileHeight_(ws.TileHeight),
          engine_(ws.Engine) {}
    ~KeepMosaicGeometry() {
        ws_.GridColumns = columns_;
        ws_.GridRows = rows_;
        ws_.TileWidth = tileWidth_;
        ws_.TileHeight = tileHeight_;
        // Moved back over the poster's placement; this destructor runs on every way out of
        // PlaceAndWrite, exceptions included.
        ws_.Engine = std::move(engine_);
    }
    KeepMosaicGeometry(const KeepMosaicGeometry&) = delete;
    KeepMosaicGeometry& operator=(const KeepMosaicGeometry&) = delete;

  private:
    Workspace& ws_;
    const int columns_, rows_, tileWidth_, tileHeight_;
    EngineTables engine_;
};

}  // namespace

Status RenderPoster(Workspace& ws, const PosterJob& job, const PosterOutput& output,
                    const RenderClock& clock) {
    // Checked before any state changes, so a refusal leaves the Workspace as it was.
    if (Status fits =
            CheckPosterLimits(job, output.Path, output.JpegQuality, FreeBytesFor(output.Path));
        !fits)
        return fits;
    if (Status fits = CheckPosterUsageLimits(job, ws.Prefs.Limits, ws.LibraryCount); !fits)
        return fits;
    // Set only once the checks have passed.
    ws.Rendering = true;
    Status result;
    {
        // Scoped so that the geometry is back before progress is hidden and the flags are cleared.
        const KeepMosaicGeometry keep(ws);
        result = PlaceAndWrite(ws, job, output, clock);
    }
    ws.Front->SetProgress(0);
    ws.Front->HideProgress();
    ws.Rendering = false;
    // Cleared so that a stop of this render does not cancel the next one.
    ws.AbortRequested = false;
    return result;
}

}  // namespace tz
