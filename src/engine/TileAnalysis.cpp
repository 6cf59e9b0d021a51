#include "engine/TileAnalysis.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <vector>

#include "base/FrontEnd.h"
#include "base/Rounding.h"
#include "engine/MeasureBlocks.h"
#include "engine/ShellSort.h"
#include "lang/Texts.h"

namespace tz {
namespace {

constexpr int kProgressEvery = 10;

bool CellInsideSheet(const Picture& sheet, int column, int row, int side) {
    const int64_t right = int64_t{column + 1} * side, bottom = int64_t{row + 1} * side;
    return right <= sheet.Width() && bottom <= sheet.Height();
}

// Cuts and measures tiles 1..count column by column; returns how many lay outside the sheet.
// The tiles are measured on all cores, then stored in their order.
int MeasureTiles(Workspace& ws, int sheetSide) {
    EngineTables& tables = ws.Engine;
    const int count = ws.LibraryCount, side = ws.LibraryTileSize;
    const std::vector<BlockMeasure> measures =
        MeasureGrid(ws.TileSheet, sheetSide, side, side, count);
    FrontEnd& frontEnd = *ws.Front;
    int outside = 0;
    for (int k = 1; k <= count; ++k) {
        const int column = (k - 1) / sheetSide, row = (k - 1) - column * sheetSide;
        if (!CellInsideSheet(ws.TileSheet, column, row, side)) ++outside;
        StoreTileMeasure(measures[k - 1], k, column, row, tables, ws.TileColourMap);
        if (k % kProgressEvery == 0) frontEnd.SetProgress(k);
    }
    return outside;
}

// Sorts the keys with the tile numbers alongside; SortedTiles gets the tile order.
void SortTiles(EngineTables& tables, int count) {
    std::vector<int32_t> order(static_cast<size_t>(count) + 1);
    std::iota(order.begin(), order.end(), 0);
    KeySort(std::span<int32_t>(tables.TileKeys), std::span<int32_t>(order));
    tables.SortedTiles = std::move(order);
}

void AnalyseTiles(Workspace& ws, int& outside) {
    EngineTables& tables = ws.Engine;
    const int count = std::max(ws.LibraryCount, 0);
    tables.AnalysedCount = 0;
    const int sheetSide = Round(std::sqrt(count + 1.0));
    ws.TileColourMap.SetSize(sheetSide, sheetSide, PixelFormat::Bgr24);
    ws.TileColourMap.Fill(0, 0, 0);
    tables.TileFeatures.assign(static_cast<size_t>(count) + 1, BlockSignature{});
    tables.TileKeys.assign(static_cast<size_t>(count) + 1, 0);
    outside = MeasureTiles(ws, sheetSide);
    SortTiles(tables, count);
    tables.RedIndex = BuildRedIndex(tables.TileKeys, count);
    tables.AnalysedCount = count;
}

}  // namespace

std::array<int32_t, 256> BuildRedIndex(std::span<const int32_t> sortedKeys, int32_t count) {
    std::array<int32_t, 256> index;
    index.fill(1);
    index[255] = count;
    for (int j = 1; j <= count; ++j) {
        // Keys are means of 0..255 times 100; the clamp only guards the table.
        const int v = std::clamp(Round(sortedKeys[j] / 100.0), 0, 255);
        if (index[v] == 1) index[v] = j;
    }
    // 1 marks a gap: a red value no key has (or the lowest tile's own value when it has no twin).
    for (int v = 2; v <= 254; ++v) {
        if (index[v] != 1) continue;
        int w = v + 1;
        while (w < 255 && index[w] == 1)
            ++w;
        index[v] = Round((index[v - 1] + index[w]) / 2.0);
    }
    return index;
}

Status AnalyzeLib(Workspace& ws, const AnalysisHooks& hooks, AnalysisReport* report) {
    FrontEnd& frontEnd = *ws.Front;
    frontEnd.SetProgressMaximum(ws.LibraryCount);
    frontEnd.SetStatus(InterfaceText(23));
    frontEnd.PumpMessages();

    Status status;
    int outside = 0;
    try {
        AnalyseTiles(ws, outside);
    } catch (const std::bad_alloc&) {
        status = Status::Error(ErrorKind::OutOfMemory, "not enough memory to analyse the library");
    }
    if (report) report->TilesOutsideSheet = outside;
    if (status.ok() && ws.Created && hooks.ColourMatch) hooks.ColourMatch();

    if (hooks.RefreshLabels) hooks.RefreshLabels();
    frontEnd.SetProgress(0);
    ws.AnalysisPending = false;
    return status;
}

}  // namespace tz
