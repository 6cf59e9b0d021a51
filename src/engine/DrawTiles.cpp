#include "engine/DrawTiles.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "app/FrontEnd.h"
#include "app/Resample.h"
#include "app/Rounding.h"
#include "engine/ShellSort.h"

namespace tz {
namespace {

// Pixels drawn between two message pumps (at least; a chunk always ends with a whole tile):
// some milliseconds of work, few enough pumps that the threads seldom wait for each other.
constexpr int64_t kPixelsPerChunk = int64_t{4} << 20;

size_t CellsPerChunk(const TileDrawing& drawing) {
    const int64_t cellPixels = int64_t{drawing.TileWidth} * drawing.TileHeight;
    return static_cast<size_t>(std::max<int64_t>(kPixelsPerChunk / cellPixels, 64));
}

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

// round((share x under + (100 - share) x tile) / 100), halves to even, for one byte.
uint8_t BlendByte(int share, uint8_t under, uint8_t tile) {
    const int sum = share * under + (100 - share) * tile;
    const int quotient = sum / 100, rest = sum % 100;
    return static_cast<uint8_t>(quotient + (rest > 50 || (rest == 50 && quotient % 2 == 1)));
}

// Every blended byte for one source share, at [under * 256 + tile]: a look-up per byte instead
// of the arithmetic, which would cost most of the drawing of a 250-megapixel mosaic.
class BlendTable {
  public:
    explicit BlendTable(int share) : share_(share) {
        if (share == 0) return;
        bytes_.resize(256 * 256);
        for (int under = 0; under < 256; ++under)
            for (int tile = 0; tile < 256; ++tile)
                bytes_[under * 256 + tile] =
                    BlendByte(share, static_cast<uint8_t>(under), static_cast<uint8_t>(tile));
    }
    int Share() const { return share_; }

    void BlendRow(const uint8_t* tile, uint8_t* under, size_t bytes) const {
        const uint8_t* table = bytes_.data();
        for (size_t i = 0; i < bytes; ++i)
            under[i] = table[size_t{under[i]} << 8 | tile[i]];
    }

  private:
    int share_;
    std::vector<uint8_t> bytes_;
};

// Copies (or blends, with a source share) the scaled tile into the mosaic cell of number
// `cell`, clipped to the picture.
void CopyIntoCell(const Picture& scaled, int32_t cell, int gridRows, const BlendTable& blend,
                  Picture& mosaic) {
    const int column = (cell - 1) / gridRows, row = (cell - 1) % gridRows;
    const int64_t left = int64_t{column} * scaled.Width(), top = int64_t{row} * scaled.Height();
    if (left >= mosaic.Width() || top >= mosaic.Height()) return;
    const int width = static_cast<int>(std::min<int64_t>(scaled.Width(), mosaic.Width() - left));
    const int height = static_cast<int>(std::min<int64_t>(scaled.Height(), mosaic.Height() - top));
    const size_t bytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        uint8_t* to = mosaic.Pixel(static_cast<int>(left), static_cast<int>(top) + y);
        if (blend.Share() == 0) {
            std::memcpy(to, scaled.Row(y), bytes);
        } else {
            blend.BlendRow(scaled.Row(y), to, bytes);
        }
    }
}

// Work pictures of one thread: the tile as cut and the tile at cell size.
struct DrawScratch {
    Picture Tile;
    Picture Cell;
};

// Cuts and scales the run's tile once and copies it into all its cells; true when it drew.
bool DrawRun(const Workspace& ws, std::span<const PlacedCell> sorted, TileRun run,
             const TileDrawing& drawing, const BlendTable& blend, DrawScratch& scratch,
             Picture& mosaic) {
    const int32_t tile = sorted[run.Begin].Tile;
    if (tile <= 0) return false;  // cells the placement skipped
    CutTile(ws.TileSheet, ws.LibraryCount, ws.LibraryTileSize, tile, scratch.Tile);
    ResampleInto(scratch.Tile, scratch.Cell, drawing.TileWidth, drawing.TileHeight,
                 drawing.Fast ? ResampleFilter::None : ResampleFilter::FastLinear);
    for (size_t q = run.Begin; q < run.End; ++q)
        CopyIntoCell(scratch.Cell, sorted[q].Cell, drawing.GridRows, blend, mosaic);
    return true;
}

// Draws the runs on all cores. An allocation failure in a thread is carried out of the parallel
// region and thrown again on the calling thread, which also reports the scaled tiles.
void DrawChunk(const Workspace& ws, std::span<const PlacedCell> sorted,
               std::span<const TileRun> runs, const TileDrawing& drawing, const BlendTable& blend,
               std::vector<DrawScratch>& scratches, Picture& mosaic) {
    std::atomic<bool> outOfMemory{false};
    std::vector<char> drawn(runs.size(), 0);
    const int count = static_cast<int>(runs.size());
#pragma omp parallel for schedule(dynamic, 1) num_threads(static_cast <int>(scratches.size()))
    for (int i = 0; i < count; ++i) {
        if (outOfMemory.load(std::memory_order_relaxed)) continue;
        try {
            drawn[i] = DrawRun(ws, sorted, runs[i], drawing, blend, scratches[omp_get_thread_num()],
                               mosaic);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    }
    if (outOfMemory) throw std::bad_alloc();
    if (!drawing.TileScaled) return;
    for (size_t i = 0; i < runs.size(); ++i)
        if (drawn[i]) drawing.TileScaled(sorted[runs[i].Begin].Tile);
}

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

void CutTile(const Picture& sheet, int libraryCount, int tileSize, int32_t tile, Picture& dest) {
    const int sheetSide = std::max(Round(std::sqrt(libraryCount + 1.0)), 1);
    const int column = (tile - 1) / sheetSide, row = (tile - 1) - column * sheetSide;
    const int64_t left = int64_t{column} * tileSize, top = int64_t{row} * tileSize;
    dest.SetSize(tileSize, tileSize, PixelFormat::Bgr24);
    dest.Fill(0, 0, 0);
    const int64_t width = std::clamp<int64_t>(sheet.Width() - left, 0, tileSize);
    const int64_t height = std::clamp<int64_t>(sheet.Height() - top, 0, tileSize);
    const int step = sheet.BytesPerPixel();
    for (int64_t y = 0; y < height; ++y) {
        const uint8_t* from = sheet.Pixel(static_cast<int>(left), static_cast<int>(top + y));
        uint8_t* to = dest.Row(static_cast<int>(y));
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
    const std::vector<TileRun> runs = TileRuns(sorted);
    const BlendTable blend(drawing.SourceShare);
    std::vector<DrawScratch> scratches(static_cast<size_t>(std::max(omp_get_max_threads(), 1)));
    FrontEnd& frontEnd = CurrentFrontEnd();
    const size_t cellsPerChunk = CellsPerChunk(drawing);
    for (size_t first = 0; first < runs.size() && !ws.AbortRequested;) {
        size_t last = first, cells = 0;
        while (last < runs.size() && cells < cellsPerChunk) {
            cells += runs[last].End - runs[last].Begin;
            ++last;
        }
        DrawChunk(ws, sorted, std::span(runs).subspan(first, last - first), drawing, blend,
                  scratches, mosaic);
        frontEnd.SetProgress(static_cast<int64_t>(runs[last - 1].End - 1));
        frontEnd.PumpMessages();
        first = last;
    }
}

}  // namespace tz
