/*
 * Chooses the poster's tiles. After checking the grid and the source, it copies the job's grid and
 * tile size into the Workspace. It then measures every cell on the source enlarged to the poster's
 * size, a band of grid rows at a time, and passes the measures to PlaceMeasuredCells. Progress
 * runs twice: first over grid rows measured, then over cells placed. Running out of memory in
 * either step becomes an OutOfMemory status.
 */
#include "poster/PosterPlacement.h"

#include <algorithm>
#include <new>
#include <vector>

#include "base/FrontEnd.h"
#include "engine/MeasureBlocks.h"
#include "engine/Placement.h"
#include "poster/BandResampler.h"

namespace tz {
namespace {

void UseJobGrid(Workspace& ws, const PosterJob& job) {
    ws.GridColumns = job.Grid.Columns;
    ws.GridRows = job.Grid.Rows;
    ws.TileWidth = job.TileSize;
    // Square tiles: both sides take the job's TileSize.
    ws.TileHeight = job.TileSize;
}

// Every cell's measure, column by column as MeasureGrid gives them.
std::vector<BlockMeasure> MeasureCells(const Workspace& ws, const PosterJob& job) {
    const int rows = job.Grid.Rows, tile = job.TileSize;
    std::vector<BlockMeasure> measures(static_cast<size_t>(job.Grid.Columns) * rows);
    const BandResampler enlarge(ws.SourcePicture, static_cast<int>(job.Width()),
                                static_cast<int>(job.Height()), ResampleFilter::FastLinear);
    // Grid rows per band, so that a band holds about MeasureBandPixels pixels, kept between 1 and
    // all rows; e.g. 1,000,000 pixels with width 4000 and tile 50 give 1,000,000 / 200,000 = 5.
    // The max with 1 keeps the divisor from being 0.
    const int bandRows = static_cast<int>(std::clamp<int64_t>(
        job.MeasureBandPixels / std::max<int64_t>(job.Width() * tile, 1), 1, rows));
    // One band picture is reused, and resized for a shorter last band.
    Picture band;
    FrontEnd& frontEnd = *ws.Front;
    frontEnd.SetProgressMaximum(rows);
    // An abort ends measuring early; the caller checks AbortRequested and drops the partial
    // measures.
    for (int first = 0; first < rows && !ws.AbortRequested; first += bandRows) {
        const int end = std::min(first + bandRows, rows);
        band.SetSize(static_cast<int>(job.Width()), (end - first) * tile,
                     ws.SourcePicture.Format());
        enlarge.Fill(first * tile, band);
        // Fills grid rows [first, end) of the column-ordered measures from this band.
        MeasureGridRows(band, first, end, rows, tile, tile, measures);
        frontEnd.SetProgress(end);
        frontEnd.PumpMessages();
    }
    return measures;
}

}  // namespace

Status PlacePosterTiles(Workspace& ws, const PosterJob& job) {
    if (job.Grid.Columns <= 0 || job.Grid.Rows <= 0 || job.TileSize <= 0)
        return Status::Error(ErrorKind::InvalidArgument, "the tile grid has no cells");
    if (ws.SourcePicture.Empty())
        return Status::Error(ErrorKind::InvalidArgument, "no source picture is loaded");
    UseJobGrid(ws, job);
    try {
        std::vector<BlockMeasure> measures = MeasureCells(ws, job);
        // Needed here because MeasureCells returns normally when stopped.
        if (ws.AbortRequested) return Status::Error(ErrorKind::Cancelled, "stopped");
        // Placing progress counts cells, computed in 64 bits so that columns times rows cannot
        // overflow int.
        ws.Front->SetProgressMaximum(job.Grid.Columns * int64_t{job.Grid.Rows});
        return PlaceMeasuredCells(ws, std::move(measures), PlacementRule::Normal);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory to place the tiles");
    }
}

}  // namespace tz
