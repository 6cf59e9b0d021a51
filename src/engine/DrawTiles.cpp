#include "engine/DrawTiles.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "base/FrontEnd.h"
#include "base/Rounding.h"
#include "engine/ShellSort.h"
#include "engine/TileBlend.h"
#include "resample/Resample.h"

namespace tz {
namespace {

// Pixels drawn between two message pumps: some milliseconds of work, few enough pumps that the
// threads seldom wait for each other.
constexpr int64_t kPixelsPerBand = int64_t{4} << 20;

// Positions [Begin, End) of the sorted list that use one tile.
struct TileRun {
    size_t Begin = 0;
    size_t End = 0;
};

std::vector<TileRun> TileRuns(std::span<const PlacedCell> sorted) {
    std::vector<TileRun> runs;
    for (size_t q = 1; q < sorted.size();) {
        size_t end = q + 1;
        while (end < sorted.size() && sorted[end].Tile == sorted[q].Tile)
            ++end;
        runs.push_back({q, end});
        q = end;
    }
    return runs;
}

// Copies (or blends, with a source share) row y of the scaled tile into the mosaic cell of
// number `cell`, clipped to the picture.
void CopyIntoCellRow(const Picture& scaled, int32_t cell, int gridRows, int share, int y,
                     Picture& mosaic) {
    const int column = (cell - 1) / gridRows, row = (cell - 1) % gridRows;
    const int64_t left = int64_t{column} * scaled.Width();
    const int64_t top = int64_t{row} * scaled.Height() + y;
    if (left >= mosaic.Width() || top >= mosaic.Height()) return;
    const int width = static_cast<int>(std::min<int64_t>(scaled.Width(), mosaic.Width() - left));
    const size_t bytes = static_cast<size_t>(width) * 3;
    uint8_t* to = mosaic.Pixel(static_cast<int>(left), static_cast<int>(top));
    if (share == 0) {
        std::memcpy(to, scaled.Row(y), bytes);
    } else {
        BlendTileRow(share, scaled.Row(y), to, bytes);
    }
}

// The cells of a tile group are drawn in the picture's order, grid row by grid row, from tiles
// scaled beforehand: cells of one tile lie anywhere in the mosaic, and copying tile by tile would
// touch a new page for every row of every cell.
class GroupDrawing {
  public:
    GroupDrawing(const Workspace& ws, std::span<const PlacedCell> sorted,
                 const TileDrawing& drawing, Picture& mosaic)
        : ws_(ws), sorted_(sorted), drawing_(drawing), mosaic_(mosaic), runs_(TileRuns(sorted)) {
        int32_t lastCell = 0;
        for (const PlacedCell& placed : sorted.subspan(1))
            lastCell = std::max(lastCell, placed.Cell);
        runOfCell_.assign(static_cast<size_t>(lastCell) + 1, -1);
        for (size_t r = 0; r < runs_.size(); ++r) {
            for (size_t q = runs_[r].Begin; q < runs_[r].End; ++q)
                if (sorted[q].Cell > 0) runOfCell_[sorted[q].Cell] = static_cast<int32_t>(r);
        }
        gridColumns_ = (lastCell + drawing.GridRows - 1) / drawing.GridRows;
    }

    // Draws every group, telling the progress and letting messages run between bands of grid
    // rows; stops early once AbortRequested is set.
    void DrawAll() {
        const int64_t cellBytes = int64_t{drawing_.TileWidth} * drawing_.TileHeight * 3;
        const auto groupSize =
            static_cast<size_t>(std::max<int64_t>(drawing_.ScaledTileBytes / cellBytes, 1));
        const int64_t rowPixels = int64_t{gridColumns_} * drawing_.TileWidth * drawing_.TileHeight;
        const int band = static_cast<int>(
            std::max<int64_t>(kPixelsPerBand / std::max<int64_t>(rowPixels, 1), 1));
        const size_t groups = (runs_.size() + groupSize - 1) / groupSize;
        mosaic_.Data();  // pixels of its own before the threads write: a copy may throw here
        for (size_t g = 0; g < groups && !ws_.AbortRequested; ++g) {
            const size_t first = g * groupSize;
            ScaleTiles(first, std::min(first + groupSize, runs_.size()));
            for (int row = 0; row < drawing_.GridRows && !ws_.AbortRequested; row += band) {
                const int end = std::min(row + band, drawing_.GridRows);
                DrawRows(first, row, end);
                ReportProgress(g, groups, end);
            }
        }
    }

  private:
    // Cuts and scales the tiles of runs [first, last).
    void ScaleTiles(size_t first, size_t last) {
        std::vector<int32_t> tiles;
        for (size_t r = first; r < last; ++r)
            tiles.push_back(sorted_[runs_[r].Begin].Tile);
        scaled_.clear();  // the group before is let go before the next is made
        scaled_ = ScaleTilesToCells(ws_, tiles, drawing_);
    }

    // The cells of grid rows [begin, end) whose tiles are in the group from `first` on, each
    // picture row from left to right, so that the mosaic is written along its rows.
    void DrawRows(size_t first, int begin, int end) {
        const int rows = drawing_.GridRows;
#pragma omp parallel for schedule(dynamic, 1)
        for (int row = begin; row < end; ++row) {
            for (int y = 0; y < drawing_.TileHeight; ++y) {
                for (int column = 0; column < gridColumns_; ++column) {
                    const int32_t cell = column * rows + row + 1;
                    if (static_cast<size_t>(cell) >= runOfCell_.size()) break;
                    const Picture* tile = TileOfCell(first, cell);
                    if (tile) CopyIntoCellRow(*tile, cell, rows, drawing_.SourceShare, y, mosaic_);
                }
            }
        }
    }

    // The scaled tile of the cell when it is in the group from `first` on, else nothing.
    const Picture* TileOfCell(size_t first, int32_t cell) const {
        const int32_t run = runOfCell_[cell];
        if (run < 0 || static_cast<size_t>(run) < first ||
            static_cast<size_t>(run) >= first + scaled_.size())
            return nullptr;
        const Picture& tile = scaled_[run - first];
        return tile.Empty() ? nullptr : &tile;
    }

    // The share of the work done: groups finished and grid rows of the current group, in cells.
    void ReportProgress(size_t group, size_t groups, int rowsDone) {
        const double done =
            (static_cast<double>(group) + static_cast<double>(rowsDone) / drawing_.GridRows) /
            groups;
        FrontEnd& frontEnd = *ws_.Front;
        frontEnd.SetProgress(static_cast<int64_t>(done * static_cast<double>(sorted_.size() - 1)));
        frontEnd.PumpMessages();
    }

    const Workspace& ws_;
    std::span<const PlacedCell> sorted_;
    const TileDrawing& drawing_;
    Picture& mosaic_;
    std::vector<TileRun> runs_;
    std::vector<int32_t> runOfCell_;  // by cell number; -1 for cells without a tile
    int gridColumns_ = 0;
    std::vector<Picture> scaled_;  // the group's tiles at cell size, by run
};

}  // namespace

std::vector<PlacedCell> SortCellsByTile(std::span<const PlacedCell> cellList) {
    if (cellList.size() <= 1) return {cellList.begin(), cellList.end()};
    std::vector<int32_t> tiles, cells;
    tiles.reserve(cellList.size() - 1);
    cells.reserve(cellList.size() - 1);
    for (size_t q = 1; q < cellList.size(); ++q) {
        tiles.push_back(cellList[q].Tile);
        cells.push_back(cellList[q].Cell);
    }
    CandidateSort(std::span<int32_t>(tiles), std::span<int32_t>(cells));
    std::vector<PlacedCell> sorted(cellList.size());
    for (size_t q = 1; q < sorted.size(); ++q)
        sorted[q] = {tiles[q - 1], cells[q - 1]};
    return sorted;
}

std::vector<Picture> ScaleTilesToCells(const Workspace& ws, std::span<const int32_t> tiles,
                                       const TileDrawing& drawing) {
    std::vector<Picture> scaled(tiles.size());
    std::vector<Picture> cut(static_cast<size_t>(std::max(omp_get_max_threads(), 1)));
    std::atomic<bool> outOfMemory{false};
    const int count = static_cast<int>(tiles.size());
#pragma omp parallel for schedule(dynamic, 4) num_threads(static_cast <int>(cut.size()))
    for (int i = 0; i < count; ++i) {
        if (tiles[i] <= 0 || outOfMemory.load(std::memory_order_relaxed)) continue;
        try {
            Picture& tilePicture = cut[omp_get_thread_num()];
            CutTile(ws.TileSheet, ws.LibraryCount, ws.LibraryTileSize, tiles[i], tilePicture);
            ResampleInto(tilePicture, scaled[i], drawing.TileWidth, drawing.TileHeight,
                         drawing.Fast ? ResampleFilter::None : ResampleFilter::FastLinear);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    if (outOfMemory) throw std::bad_alloc();
    if (drawing.TileScaled) {
        for (const int32_t tile : tiles)
            if (tile > 0) drawing.TileScaled(tile);
    }
    return scaled;
}

void CutTile(const Picture& sheet, int libraryCount, int tileSize, int32_t tile, Picture& dest) {
    const int sheetSide = std::max(Round(std::sqrt(libraryCount + 1.0)), 1);
    const int column = (tile - 1) / sheetSide, row = (tile - 1) - column * sheetSide;
    const int64_t left = int64_t{column} * tileSize, top = int64_t{row} * tileSize;
    dest.SetSize(tileSize, tileSize, PixelFormat::Bgr24);
    const int64_t width = std::clamp<int64_t>(sheet.Width() - left, 0, tileSize);
    const int64_t height = std::clamp<int64_t>(sheet.Height() - top, 0, tileSize);
    if (width < tileSize || height < tileSize) dest.Fill(0, 0, 0);
    const int step = sheet.BytesPerPixel();
    for (int64_t y = 0; y < height; ++y) {
        const uint8_t* from = sheet.Pixel(static_cast<int>(left), static_cast<int>(top + y));
        uint8_t* to = dest.Row(static_cast<int>(y));
        if (step == 3) {
            std::memcpy(to, from, static_cast<size_t>(width) * 3);
            continue;
        }
        for (int64_t x = 0; x < width; ++x, from += step, to += 3)
            std::memcpy(to, from, 3);
    }
}

void DrawPlacedTiles(Workspace& ws, std::span<const PlacedCell> sorted,
                     const TileDrawing& drawing) {
    DrawPlacedTiles(ws, sorted, drawing, ws.MosaicPicture);
}

void DrawPlacedTiles(Workspace& ws, std::span<const PlacedCell> sorted, const TileDrawing& drawing,
                     Picture& mosaic) {
    if (drawing.TileWidth <= 0 || drawing.TileHeight <= 0 || drawing.GridRows <= 0 ||
        ws.LibraryTileSize == 0) {
        return;
    }
    if (sorted.size() <= 1) return;
    GroupDrawing(ws, sorted, drawing, mosaic).DrawAll();
}

}  // namespace tz
