#include "engine/DrawTiles.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// BlendByte over a row of bytes, sixteen at a time where the processor can: the sums fit 16-bit
// lanes (at most 25500), and for those, x div 100 = (x * 5243) div 2^19.
void BlendRow(int share, const uint8_t* tile, uint8_t* under, size_t bytes) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i underWeight = _mm_set1_epi16(static_cast<short>(share));
    const __m128i tileWeight = _mm_set1_epi16(static_cast<short>(100 - share));
    const __m128i magic = _mm_set1_epi16(5243);
    const __m128i hundred = _mm_set1_epi16(100);
    const __m128i fifty = _mm_set1_epi16(50);
    const __m128i one = _mm_set1_epi16(1);
    auto blend = [&](__m128i u, __m128i t) {
        const __m128i sum =
            _mm_add_epi16(_mm_mullo_epi16(u, underWeight), _mm_mullo_epi16(t, tileWeight));
        const __m128i quotient = _mm_srli_epi16(_mm_mulhi_epu16(sum, magic), 3);
        const __m128i rest = _mm_sub_epi16(sum, _mm_mullo_epi16(quotient, hundred));
        // Up when the rest is above 50, or 50 with an odd quotient (rests are below 100).
        const __m128i above = _mm_cmpgt_epi16(rest, fifty);
        const __m128i tie = _mm_and_si128(_mm_cmpeq_epi16(rest, fifty),
                                          _mm_cmpeq_epi16(_mm_and_si128(quotient, one), one));
        return _mm_sub_epi16(quotient, _mm_or_si128(above, tie));  // a true lane is -1
    };
    for (; i + 16 <= bytes; i += 16) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile + i));
        const __m128i low = blend(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(t, zero));
        const __m128i high = blend(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(t, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(under + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < bytes; ++i)
        under[i] = BlendByte(share, under[i], tile[i]);
}

// Copies (or blends, with a source share) the scaled tile into the mosaic cell of number
// `cell`, clipped to the picture.
void CopyIntoCell(const Picture& scaled, int32_t cell, int gridRows, int share, Picture& mosaic) {
    const int column = (cell - 1) / gridRows, row = (cell - 1) % gridRows;
    const int64_t left = int64_t{column} * scaled.Width(), top = int64_t{row} * scaled.Height();
    if (left >= mosaic.Width() || top >= mosaic.Height()) return;
    const int width = static_cast<int>(std::min<int64_t>(scaled.Width(), mosaic.Width() - left));
    const int height = static_cast<int>(std::min<int64_t>(scaled.Height(), mosaic.Height() - top));
    const size_t bytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        uint8_t* to = mosaic.Pixel(static_cast<int>(left), static_cast<int>(top) + y);
        if (share == 0) {
            std::memcpy(to, scaled.Row(y), bytes);
        } else {
            BlendRow(share, scaled.Row(y), to, bytes);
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
             const TileDrawing& drawing, DrawScratch& scratch, Picture& mosaic) {
    const int32_t tile = sorted[run.Begin].Tile;
    if (tile <= 0) return false;  // cells the placement skipped
    CutTile(ws.TileSheet, ws.LibraryCount, ws.LibraryTileSize, tile, scratch.Tile);
    ResampleInto(scratch.Tile, scratch.Cell, drawing.TileWidth, drawing.TileHeight,
                 drawing.Fast ? ResampleFilter::None : ResampleFilter::FastLinear);
    for (size_t q = run.Begin; q < run.End; ++q)
        CopyIntoCell(scratch.Cell, sorted[q].Cell, drawing.GridRows, drawing.SourceShare, mosaic);
    return true;
}

// Draws the runs on all cores. An allocation failure in a thread is carried out of the parallel
// region and thrown again on the calling thread, which also reports the scaled tiles.
void DrawChunk(const Workspace& ws, std::span<const PlacedCell> sorted,
               std::span<const TileRun> runs, const TileDrawing& drawing,
               std::vector<DrawScratch>& scratches, Picture& mosaic) {
    std::atomic<bool> outOfMemory{false};
    std::vector<char> drawn(runs.size(), 0);
    const int count = static_cast<int>(runs.size());
#pragma omp parallel for schedule(dynamic, 1) num_threads(static_cast <int>(scratches.size()))
    for (int i = 0; i < count; ++i) {
        if (outOfMemory.load(std::memory_order_relaxed)) continue;
        try {
            drawn[i] =
                DrawRun(ws, sorted, runs[i], drawing, scratches[omp_get_thread_num()], mosaic);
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
    const std::vector<TileRun> runs = TileRuns(sorted);
    std::vector<DrawScratch> scratches(static_cast<size_t>(std::max(omp_get_max_threads(), 1)));
    FrontEnd& frontEnd = CurrentFrontEnd();
    const size_t cellsPerChunk = CellsPerChunk(drawing);
    for (size_t first = 0; first < runs.size() && !ws.AbortRequested;) {
        size_t last = first, cells = 0;
        while (last < runs.size() && cells < cellsPerChunk) {
            cells += runs[last].End - runs[last].Begin;
            ++last;
        }
        DrawChunk(ws, sorted, std::span(runs).subspan(first, last - first), drawing, scratches,
                  mosaic);
        frontEnd.SetProgress(static_cast<int64_t>(runs[last - 1].End - 1));
        frontEnd.PumpMessages();
        first = last;
    }
}

}  // namespace tz
