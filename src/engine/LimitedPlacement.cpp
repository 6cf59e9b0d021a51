#include "engine/LimitedPlacement.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <span>
#include <vector>

#include "base/FrontEnd.h"
#include "base/WorkAside.h"
#include "engine/ColourDifference.h"
#include "engine/MeasureBlocks.h"
#include "engine/Placement.h"
#include "engine/SpreadCopies.h"
#include "engine/UsageLimits.h"
#include "flow/MinCostAssignment.h"

namespace tz {
namespace {

// Candidates a cell may take besides its fall-back tile: as many as fit into an arc budget, within
// bounds. More give the solver more room (a lower total under tight limits) and cost time and
// memory: at 120 000 cells the budget leaves 8 (placement_bench weighs them), a mosaic of the
// default size gets the most.
constexpr int64_t kArcBudget = 1000000;
constexpr int kFewestCandidates = 8;
constexpr int kMostCandidates = 48;
// Cells ranked between two looks at whether the placement was stopped.
constexpr int kCellsPerChunk = 64;

int CandidatesPerCell(int64_t cells, int tiles) {
    const int64_t fit = kArcBudget / std::max<int64_t>(cells, 1);
    const int count =
        static_cast<int>(std::clamp<int64_t>(fit, kFewestCandidates, kMostCandidates));
    return std::min(count, tiles);
}

struct Candidate {
    uint16_t Difference;
    int32_t Tile;  // from 0
    bool operator<(const Candidate& other) const {
        return Difference != other.Difference ? Difference < other.Difference : Tile < other.Tile;
    }
};

// The `count` best tiles, best first (ties by tile number), kept in a short sorted list while the
// differences are scanned once: most differences fail the first comparison.
void BestCandidates(std::span<const uint16_t> differences, int count,
                    std::vector<Candidate>& best) {
    best.clear();
    for (size_t t = 0; t < differences.size(); ++t) {
        const Candidate c{differences[t], static_cast<int32_t>(t)};
        if (static_cast<int>(best.size()) == count && !(c < best.back())) continue;
        if (static_cast<int>(best.size()) == count) best.pop_back();
        best.insert(std::upper_bound(best.begin(), best.end(), c), c);
    }
}

int Brightness(const BlockSignature& signature) {
    return std::accumulate(signature.Values.begin(), signature.Values.end(), 0);
}

// Indices 0..n-1 sorted by the brightness of their signatures (ties by index).
std::vector<int32_t> BrightnessOrder(std::span<const BlockSignature> signatures) {
    std::vector<int> key(signatures.size());
    for (size_t i = 0; i < signatures.size(); ++i)
        key[i] = Brightness(signatures[i]);
    std::vector<int32_t> order(signatures.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return key[a] < key[b]; });
    return order;
}

// fallBack[cell]: the tile of the same brightness rank, scaled to the tile count. Each tile is
// the fall-back of floor or ceil(cells / tiles) cells, so the fall-backs alone meet any limits
// UsageBoundsFor accepts (with fewer cells than tiles, every cell's is different).
std::vector<int32_t> FallBackTiles(std::span<const BlockSignature> cellSignatures,
                                   std::span<const BlockSignature> tileSignatures) {
    const std::vector<int32_t> cellOrder = BrightnessOrder(cellSignatures);
    const std::vector<int32_t> tileOrder = BrightnessOrder(tileSignatures);
    const int64_t cells = static_cast<int64_t>(cellSignatures.size());
    const int64_t tiles = static_cast<int64_t>(tileSignatures.size());
    std::vector<int32_t> fallBack(cellSignatures.size());
    for (int64_t rank = 0; rank < cells; ++rank)
        fallBack[cellOrder[rank]] = tileOrder[rank * tiles / cells];
    return fallBack;
}

// The solver's arcs: each cell's best candidates and its fall-back tile when that is not one of
// them. Cells are ranked on all cores into slots of their own, then the slots are joined;
// `ranked` counts the cells done. Once `abandoned` is set the remaining cells are skipped and
// the arcs are left incomplete: nobody waits for them.
std::vector<AssignmentArc> CandidateArcs(std::span<const BlockSignature> cellSignatures,
                                         std::span<const BlockSignature> tileSignatures,
                                         std::atomic<int64_t>& ranked,
                                         const std::atomic<bool>& abandoned) {
    const int cells = static_cast<int>(cellSignatures.size());
    const int count = CandidatesPerCell(cells, static_cast<int>(tileSignatures.size()));
    const int slots = count + 1;
    const std::vector<int32_t> fallBack = FallBackTiles(cellSignatures, tileSignatures);
    std::vector<AssignmentArc> slotted(static_cast<size_t>(cells) * slots, {-1, 0, 0});
#pragma omp parallel
    {
        std::vector<uint16_t> differences(tileSignatures.size());
        std::vector<Candidate> best;
        best.reserve(static_cast<size_t>(count) + 1);
#pragma omp for schedule(dynamic, kCellsPerChunk)
        for (int chunk = 0; chunk < cells; chunk += kCellsPerChunk) {
            if (abandoned) continue;
            const int end = std::min(chunk + kCellsPerChunk, cells);
            for (int cell = chunk; cell < end; ++cell) {
                ColourDifferences(tileSignatures, cellSignatures[cell], differences);
                BestCandidates(differences, count, best);
                AssignmentArc* out = &slotted[static_cast<size_t>(cell) * slots];
                bool fallBackSeen = false;
                for (const Candidate& c : best) {
                    *out++ = {cell, c.Tile, c.Difference};
                    fallBackSeen = fallBackSeen || c.Tile == fallBack[cell];
                }
                if (!fallBackSeen) *out = {cell, fallBack[cell], differences[fallBack[cell]]};
            }
            ranked += end - chunk;
        }
    }
    std::erase_if(slotted, [](const AssignmentArc& arc) { return arc.Cell < 0; });
    return slotted;
}

// What the work on a thread of its own (the candidates, the solve and the spreading) uses and
// gives, owned by it and the caller together: a stopped placement goes on without waiting for it.
struct LimitedSolve {
    AssignmentProblem Problem;
    std::vector<BlockSignature> CellSignatures;
    std::vector<BlockSignature> TileSignatures;
    GridSize Grid;
    int Distance = 1;
    std::atomic<int64_t> CellsRanked{0};
    bool Solved = false;
    std::vector<int32_t> Placement;  // tiles from 1, in PlacementGrid's order

    void Run(const std::atomic<bool>& abandoned) {
        Problem.Arcs = CandidateArcs(CellSignatures, TileSignatures, CellsRanked, abandoned);
        if (abandoned) return;
        std::vector<int32_t> tileOfCell;
        Solved = SolveAssignment(Problem, tileOfCell);
        if (!Solved || abandoned) return;
        Placement.resize(tileOfCell.size());
        std::transform(tileOfCell.begin(), tileOfCell.end(), Placement.begin(),
                       [](int32_t tile) { return tile + 1; });
        SpreadCopies({Grid, Distance, CellSignatures, TileSignatures, Problem.Arcs}, Placement);
    }
};

// The work of a placement of the cells of `measures`, with copies of all it reads: the cells'
// and the tiles' signatures, the bounds, the grid and the distance.
std::shared_ptr<LimitedSolve> SolveOf(const Workspace& ws, const UsageBounds& bounds,
                                      std::span<const BlockMeasure> measures) {
    auto solve = std::make_shared<LimitedSolve>();
    solve->CellSignatures.resize(measures.size());
    for (size_t i = 0; i < measures.size(); ++i)
        solve->CellSignatures[i] = measures[i].Features;
    const int tiles = ws.LibraryCount;
    solve->TileSignatures.assign(ws.Engine.TileFeatures.begin() + 1,
                                 ws.Engine.TileFeatures.begin() + 1 + tiles);
    solve->Problem = {
        static_cast<int32_t>(measures.size()), tiles, bounds.MinUses, bounds.MaxUses, {}};
    solve->Grid = {ws.GridColumns, ws.GridRows};
    solve->Distance = std::clamp(ws.DistanceBar.Position, ws.DistanceBar.Min, ws.DistanceBar.Max);
    return solve;
}

void StorePlacement(Workspace& ws, const std::vector<int32_t>& placement) {
    EngineTables& tables = ws.Engine;
    tables.PlacementGrid = placement;  // cell i is column i / rows, row i % rows
    for (size_t i = 0; i < placement.size(); ++i)
        tables.CellList[i + 1] = {placement[i], static_cast<int32_t>(i) + 1};
}

}  // namespace

Status PlaceWithinLimits(Workspace& ws, std::vector<BlockMeasure> measures) {
    const int cellCount = static_cast<int>(measures.size());
    UsageBounds bounds;
    if (Status fits = UsageBoundsFor(ws.Prefs.Limits, cellCount, ws.LibraryCount, bounds); !fits)
        return fits;

    FrontEnd& frontEnd = *ws.Front;
    ClearPlacement(ws.Engine, ws.GridColumns, ws.GridRows);
    const std::shared_ptr<LimitedSolve> solve = SolveOf(ws, bounds, measures);
    const BlockMeasure lastMeasure = measures.back();
    std::vector<BlockMeasure>().swap(measures);  // a large grid's measures make room for the solve
    // The first half of the bar follows the cells whose candidates are ranked; the rest comes
    // when the solve has ended.
    const bool ended = RunWorkAside(
        frontEnd,
        [&ws, &frontEnd, &solve] {
            frontEnd.SetProgress(solve->CellsRanked / 2);
            return ws.AbortRequested;
        },
        [solve](const std::atomic<bool>& abandoned) { solve->Run(abandoned); });
    if (!ended) return Status::Ok();  // stopped: every cell stays empty

    if (!solve->Solved) {
        // The fall-back tiles meet the bounds, so this is a fault of the program, not of input.
        return Status::Error(ErrorKind::InvalidArgument, "no tile assignment meets the limits");
    }
    StorePlacement(ws, solve->Placement);
    StoreCellMeasure(lastMeasure, ws.Engine);
    frontEnd.SetProgress(cellCount);
    return Status::Ok();
}

}  // namespace tz
