/*
 * Makes the poster's pixels a band at a time for the writers. The constructor scales each placed
 * tile to the cell size once. When blending is asked for, it also sets up a resampler of the
 * source at the poster's size. Bands hands the writers a callback to Fill, which draws each row
 * from the placement grid, blends the source over it and adds to an atomic row count. Only the
 * thread that built the picture reports progress and pumps messages. Apart from that counter, Fill
 * changes no member, which lets several bands be filled at once.
 */
#include "poster/PosterPicture.h"

#include <algorithm>
#include <cstring>

#include "base/FrontEnd.h"
#include "engine/DrawTiles.h"
#include "viewer/ComposeViewedPicture.h"

namespace tz {
namespace {

// The tile numbers the placement uses, each once, by number; 0 for those it does not use.
std::vector<int32_t> UsedTiles(const EngineTables& tables, int libraryCount) {
    // Indexed by tile number, so there are libraryCount + 1 entries and entry 0 stays 0; e.g.
    // libraryCount 3 and grid {2, 0, 2} give {0, 0, 2, 0}.
    std::vector<int32_t> used(static_cast<size_t>(libraryCount) + 1, 0);
    for (const int32_t tile : tables.PlacementGrid)
        if (tile > 0 && tile <= libraryCount) used[tile] = tile;
    return used;
}

}  // namespace

PosterPicture::PosterPicture(const Workspace& ws, const PosterJob& job) : ws_(ws), job_(job) {
    const TileDrawing drawing{job.TileSize, job.TileSize, job.Grid.Rows, !job.QualityResize, {}};
    scaled_ = ScaleTilesToCells(ws, UsedTiles(ws.Engine, ws.LibraryCount), drawing);
    // The resampler exists only for a positive blend strength; Fill tests source_ to decide
    // whether to blend.
    if (job.BlendStrength > 0) {
        source_.emplace(ws.SourcePicture, static_cast<int>(job.Width()),
                        static_cast<int>(job.Height()), ResampleFilter::FastLinear);
    }
}

// The lambdas capture this, so the bands must not outlive this picture.
PictureBands PosterPicture::Bands() const {
    return {static_cast<int>(job_.Width()), static_cast<int>(job_.Height()),
            [this](int top, Picture& rows) { Fill(top, rows); },
            [this] { return ws_.AbortRequested; }};
}

void PosterPicture::Fill(int top, Picture& rows) const {
    // An aborted band is left undrawn and uncounted; the writers learn of the stop through the
    // Bands' stop callback.
    if (ws_.AbortRequested) return;
    DrawTiles(top, rows);
    if (source_) BlendSource(top, rows);
    // Relaxed order is enough, since the count only feeds progress and orders no pixel data.
    rowsMade_.fetch_add(rows.Height(), std::memory_order_relaxed);
    // Worker threads just count; the front end is touched only from the thread that built the
    // picture.
    if (std::this_thread::get_id() != owner_) return;
    FrontEnd& frontEnd = *ws_.Front;
    frontEnd.SetProgress(RowsMade());
    frontEnd.PumpMessages();
}

// Each picture row crosses one row of cells: the row of every cell's scaled tile, left to right.
void PosterPicture::DrawTiles(int top, Picture& rows) const {
    const int tile = job_.TileSize, gridRows = job_.Grid.Rows;
    // Three bytes a pixel, the 24-bit layout Fill requires; e.g. tile 16 gives 48 bytes a cell.
    const size_t cellBytes = static_cast<size_t>(tile) * 3;
    for (int y = 0; y < rows.Height(); ++y) {
        // With tile 16, picture row 37 is grid row 2, tile row 5.
        const int gridRow = (top + y) / tile, tileRow = (top + y) % tile;
        uint8_t* out = rows.Row(y);
        for (int column = 0; column < job_.Grid.Columns; ++column, out += cellBytes) {
            // The grid is stored column by column: cell (column, gridRow) is at column * gridRows
            // + gridRow.
            const int32_t placed =
                ws_.Engine.PlacementGrid[static_cast<size_t>(column) * gridRows + gridRow];
            // A number of 0 or less, or an empty scaled picture, leaves the cell black.
            const Picture* scaled = placed > 0 ? &scaled_[placed] : nullptr;
            if (scaled && !scaled->Empty())
                std::memcpy(out, scaled->Row(tileRow), cellBytes);
            else
                std::memset(out, 0, cellBytes);
        }
    }
}

void PosterPicture::BlendSource(int top, Picture& rows) const {
    // Same size as rows, so line y of both is the same poster line.
    Picture source(rows.Width(), rows.Height(), ws_.SourcePicture.Format());
    source_->Fill(top, source);
    const size_t bytes = static_cast<size_t>(rows.Width()) * 3;
    for (int y = 0; y < rows.Height(); ++y)
        BlendOpaqueRow(rows.Row(y), source.Row(y), rows.Row(y), bytes, job_.BlendStrength);
}

}  // namespace tz
