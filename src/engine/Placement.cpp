#include "engine/Placement.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <new>
#include <utility>
#include <vector>

#include "base/FrontEnd.h"
#include "engine/CandidateSelection.h"
#include "engine/ClosePairs.h"
#include "engine/ColourDifference.h"
#include "engine/LimitedPlacement.h"
#include "engine/MeasureBlocks.h"

namespace tz {
namespace {

constexpr int kMaxQuality = 99;  // the whole library is compared
constexpr int kMaxDistance = 10;
constexpr int kWindowMargin = 6;
// Cells ranked ahead in one parallel step; small enough that the window stays responsive.
constexpr int kCellsAhead = 1024;

// One cell measured and its best candidates ranked, for the quality and distance it was made for.
struct CellRanking {
    BlockMeasure Measure;
    int Quality = -1;
    int Distance = -1;
    int BestCount = 0;
    std::array<int32_t, kMaxDistance> BestTiles{};  // tile numbers, best first
};

// Per-thread work space, sized before the threads start so that ranking never allocates.
struct RankingScratch {
    std::vector<uint16_t> Differences;
    std::vector<int32_t> Best;
    SelectionScratch Selection;

    explicit RankingScratch(int libraryCount) {
        const size_t count = static_cast<size_t>(libraryCount);
        Differences.resize(count);
        Best.reserve(kMaxDistance);
        // One more for the key sort's fixed entry 0.
        Selection.Keys.reserve(count + 1);
        Selection.Items.reserve(count + 1);
        Selection.Entries.reserve(count + 1);
    }
};

// What the run reads, the cells' measures included, taken when it starts: messages run between
// cells, and a grid or library changed meanwhile must not reach the cells still to come.
struct PlacementContext {
    PlacementRule Rule;
    int TileWidth = 0, TileHeight = 0, GridColumns = 0, GridRows = 0, LibraryCount = 0;
    std::vector<int32_t> SortedTiles;
    std::array<int32_t, 256> RedIndex{};
    // Tile signatures in SortedTiles order, so a candidate window is one contiguous run.
    std::vector<BlockSignature> SortedFeatures;
    // Every cell measured, by cell index (column by column), along the picture's rows rather
    // than in the placement's order, which would read a tile's height of rows for every cell.
    std::vector<BlockMeasure> CellMeasures;

    PlacementContext(const Workspace& ws, std::vector<BlockMeasure> measures, PlacementRule rule)
        : Rule(rule),
          TileWidth(ws.TileWidth),
          TileHeight(ws.TileHeight),
          GridColumns(ws.GridColumns),
          GridRows(ws.GridRows),
          LibraryCount(ws.LibraryCount),
          SortedTiles(ws.Engine.SortedTiles),
          RedIndex(ws.Engine.RedIndex),
          CellMeasures(std::move(measures)) {
        SortedFeatures.resize(static_cast<size_t>(LibraryCount));
        for (int p = 1; p <= LibraryCount; ++p) {
            SortedFeatures[p - 1] = ws.Engine.TileFeatures[SortedTiles[p]];
        }
    }
};

int CurrentQuality(const Workspace& ws) {
    return std::clamp(ws.QBar.Position, 0, kMaxQuality);
}
int CurrentDistance(const Workspace& ws) {
    return std::clamp(ws.DistanceBar.Position, 1, kMaxDistance);
}

// Positions first..last (from 1) of SortedTiles whose red key is near the cell's.
std::pair<int, int> CandidateWindow(const PlacementContext& context, int cellKey, int quality) {
    const auto& redIndex = context.RedIndex;
    const int first = redIndex[std::max(cellKey - quality - kWindowMargin, 0)];
    const int last = redIndex[std::min(cellKey + quality + kWindowMargin, 255)];
    // Ends on one position compare with the whole library. The tables the analysis builds never
    // give first > last, which would leave no candidates; it is treated the same way.
    if (first >= last || quality == kMaxQuality) return {1, context.LibraryCount};
    return {first, last};
}

void RankCell(const PlacementContext& context, int cellIndex, int quality, int distance,
              CellRanking& ranking, RankingScratch& scratch) {
    ranking.Measure = context.CellMeasures[static_cast<size_t>(cellIndex)];
    const auto [first, last] = CandidateWindow(context, ranking.Measure.CellKey, quality);
    const size_t count = static_cast<size_t>(last - first + 1);
    const std::span<uint16_t> differences(scratch.Differences.data(), count);
    ColourDifferences(std::span(context.SortedFeatures).subspan(first - 1, count),
                      ranking.Measure.Features, differences);
    const CandidateOrder order = context.Rule == PlacementRule::Xtra
                                     ? CandidateOrder::KeySort
                                     : CandidateOrder::CandidateSort;
    SelectBestCandidates(differences, distance, scratch.Best, scratch.Selection, order);
    ranking.BestCount = static_cast<int>(scratch.Best.size());
    for (int i = 0; i < ranking.BestCount; ++i) {
        ranking.BestTiles[i] = context.SortedTiles[first + scratch.Best[i]];
    }
    ranking.Quality = quality;
    ranking.Distance = distance;
}

// Ranks cells begin..end-1 on all cores for the quality and distance of this moment.
void RankAhead(const PlacementContext& context, int begin, int end, int quality, int distance,
               std::vector<CellRanking>& rankings, std::vector<RankingScratch>& scratches) {
    const int threads = static_cast<int>(scratches.size());
#pragma omp parallel for schedule(dynamic, 16) num_threads(threads)
    for (int i = begin; i < end; ++i) {
        RankCell(context, i, quality, distance, rankings[i - begin],
                 scratches[omp_get_thread_num()]);
    }
}

Status CheckReady(const Workspace& ws) {
    if (ws.LibraryCount <= 0 || ws.Engine.AnalysedCount != ws.LibraryCount) {
        return Status::Error(ErrorKind::InvalidArgument, "no analysed tile library");
    }
    if (ws.GridColumns <= 0 || ws.GridRows <= 0 || ws.TileWidth <= 0 || ws.TileHeight <= 0) {
        return Status::Error(ErrorKind::InvalidArgument, "the tile grid has no cells");
    }
    return Status::Ok();
}

Status CheckPicture(const Workspace& ws, const Picture& cells) {
    if (int64_t{ws.GridColumns} * ws.TileWidth > cells.Width() ||
        int64_t{ws.GridRows} * ws.TileHeight > cells.Height()) {
        return Status::Error(ErrorKind::InvalidArgument, "the picture is smaller than the mosaic");
    }
    return Status::Ok();
}

Status NoMemoryToPlace() {
    return Status::Error(ErrorKind::OutOfMemory, "not enough memory to place the tiles");
}

int32_t ChooseTile(Workspace& ws, PlacementRule rule, const CellRanking& ranking, int column,
                   int row, int gridRows) {
    const std::span<const int32_t> best(ranking.BestTiles.data(), ranking.BestCount);
    if (rule == PlacementRule::Xtra || ws.Prefs.Randomize)
        return best[ws.Rng.Below(static_cast<uint32_t>(best.size()))];
    return KeepDistance(ws.Engine, column, row, ranking.Distance, gridRows, best, ws.Rng);
}

void PlaceCells(Workspace& ws, const PlacementContext& context) {
    EngineTables& tables = ws.Engine;
    FrontEnd& frontEnd = *ws.Front;
    const int rows = context.GridRows;
    const int cellCount = context.GridColumns * rows;
    // Built in place: a copied vector would not keep the reserved room.
    std::vector<RankingScratch> scratches;
    const int threads = std::max(omp_get_max_threads(), 1);
    scratches.reserve(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t)
        scratches.emplace_back(context.LibraryCount);
    std::vector<CellRanking> rankings(static_cast<size_t>(std::min(kCellsAhead, cellCount)));
    for (int begin = 0; begin < cellCount; begin += kCellsAhead) {
        const int end = std::min(begin + kCellsAhead, cellCount);
        for (int i = begin; i < end; ++i)
            rankings[i - begin].Quality = -1;
        if (!ws.AbortRequested) {
            RankAhead(context, begin, end, CurrentQuality(ws), CurrentDistance(ws), rankings,
                      scratches);
        }
        for (int i = begin; i < end; ++i) {
            if (!ws.AbortRequested) {
                CellRanking& ranking = rankings[i - begin];
                const int quality = CurrentQuality(ws), distance = CurrentDistance(ws);
                // The bars moved while messages ran: rank this cell again with the new values.
                if (ranking.Quality != quality || ranking.Distance != distance) {
                    RankCell(context, i, quality, distance, ranking, scratches[0]);
                }
                const int column = i / rows + 1, row = i % rows + 1;
                const int32_t tile = ChooseTile(ws, context.Rule, ranking, column, row, rows);
                StoreCellMeasure(ranking.Measure, tables);
                tables.PlacedTile(column, row) = tile;
                tables.CellList[i + 1] = {tile, i + 1};
                if (row == 1) frontEnd.SetProgress(i + 1);
            }
            frontEnd.PumpMessages();
        }
    }
}

}  // namespace

int32_t KeepDistance(const EngineTables& tables, int column, int row, int distance, int gridRows,
                     std::span<const int32_t> bestTiles, Random& rng) {
    if (bestTiles.size() == 1) return bestTiles[0];
    std::vector<int32_t> keepers(bestTiles.begin(), bestTiles.end());
    // Crosses out the tile placed at (c, r) if that cell counts; true when one keeper is left.
    auto crossOut = [&](int c, int r) {
        if (c < 1 || r < 1 || r > gridRows || c > column || (c == column && r > row)) return false;
        const int dc = c - column, dr = r - row;
        if (!WithinDistance(dc, dr, distance)) return false;
        const auto found = std::find(keepers.begin(), keepers.end(), tables.PlacedTile(c, r));
        if (found != keepers.end()) keepers.erase(found);
        return keepers.size() == 1;
    };
    int c = column, r = row;
    for (int a = 1, b = 2; a <= 2 * distance + 1; a += 2, b += 2) {
        for (int step = 0; step < a; ++step) {
            if (crossOut(c, --r)) return keepers[0];
        }
        for (int step = 0; step < a; ++step) {
            if (crossOut(--c, r)) return keepers[0];
        }
        for (int step = 0; step < b; ++step) {
            if (crossOut(c, ++r)) return keepers[0];
        }
        for (int step = 0; step < b; ++step) {
            if (crossOut(++c, r)) return keepers[0];
        }
    }
    // The worst survivor is never drawn.
    return keepers[rng.Below(static_cast<uint32_t>(keepers.size() - 1))];
}

void ClearPlacement(EngineTables& tables, int columns, int rows) {
    const size_t cellCount = static_cast<size_t>(columns) * rows;
    tables.PlacementRows = rows;
    tables.PlacementGrid.assign(cellCount, 0);
    tables.CellList.assign(cellCount + 1, PlacedCell{});
}

Status PlaceAllCells(Workspace& ws) {
    return PlaceAllCells(ws, ws.SourceOverlay, PlacementRule::Normal);
}

Status PlaceAllCells(Workspace& ws, const Picture& cells, PlacementRule rule) {
    if (Status ready = CheckReady(ws); !ready) return ready;
    if (Status fits = CheckPicture(ws, cells); !fits) return fits;
    try {
        return PlaceMeasuredCells(ws,
                                  MeasureGrid(cells, ws.GridRows, ws.TileWidth, ws.TileHeight,
                                              ws.GridColumns * ws.GridRows),
                                  rule);
    } catch (const std::bad_alloc&) {
        return NoMemoryToPlace();
    }
}

Status PlaceMeasuredCells(Workspace& ws, std::vector<BlockMeasure> measures, PlacementRule rule) {
    if (Status ready = CheckReady(ws); !ready) return ready;
    if (measures.size() != static_cast<size_t>(ws.GridColumns) * ws.GridRows)
        return Status::Error(ErrorKind::InvalidArgument, "the measures do not fit the grid");
    try {
        if (rule == PlacementRule::Normal && ws.Prefs.Limits.Active())
            return PlaceWithinLimits(ws, std::move(measures));
        const PlacementContext context(ws, std::move(measures), rule);
        ClearPlacement(ws.Engine, ws.GridColumns, ws.GridRows);
        PlaceCells(ws, context);
    } catch (const std::bad_alloc&) {
        return NoMemoryToPlace();
    }
    return Status::Ok();
}

}  // namespace tz
