#include "engine/SpreadCopies.h"

#include <algorithm>

#include "engine/ClosePairs.h"

namespace tz {
namespace {

// Rounds of looking for swaps (later rounds find the swaps earlier ones made possible) and the
// cells a cell in a close pair tries to swap with in one round. More of both leave fewer close
// pairs at a cost in time that grows with the grid: at 120 000 cells, 4 rounds of 32 partners
// left 4741 of 95 360 pairs in 1.5 s, 8 rounds of 128 left 522 in 8.2 s (README).
constexpr int kMostRounds = 4;
constexpr int kMostPartners = 32;

struct Swap {
    int32_t A = -1, B = -1;
    int64_t Gain = 0;   // close pairs removed
    int64_t Delta = 0;  // change of the total colour difference
};

// Least added difference per pair removed first; then the larger gain, then the lower cells.
bool Cheaper(const Swap& x, const Swap& y) {
    const int64_t left = x.Delta * y.Gain, right = y.Delta * x.Gain;
    if (left != right) return left < right;
    if (x.Gain != y.Gain) return x.Gain > y.Gain;
    return x.A != y.A ? x.A < y.A : x.B < y.B;
}

class CopySpreader {
  public:
    CopySpreader(const SpreadJob& job, std::vector<int32_t>& placement)
        : job_(job),
          placement_(placement),
          rows_(job.Grid.Rows),
          discCells_((2 * job.Distance + 1) * (2 * job.Distance + 1)),
          cellsOf_(job.TileSignatures.size() + 1),
          firstChoice_(placement.size() + 1, 0) {
        for (size_t cell = 0; cell < placement.size(); ++cell)
            cellsOf_[placement[cell]].push_back(static_cast<int32_t>(cell));
        for (const AssignmentArc& choice : job.Choices)
            ++firstChoice_[choice.Cell + 1];
        for (size_t cell = 1; cell < firstChoice_.size(); ++cell)
            firstChoice_[cell] += firstChoice_[cell - 1];
    }

    int64_t TotalCost() const {
        int64_t total = 0;
        for (size_t cell = 0; cell < placement_.size(); ++cell)
            total += Cost(static_cast<int32_t>(cell), placement_[cell]);
        return total;
    }

    // Makes the cheapest swaps found for the cells in close pairs while they still help and the
    // total stays within `allowance` of the start; false when none was made.
    bool Round(int64_t allowance, int64_t& spent) {
        std::vector<Swap> found;
        for (int32_t cell = 0; cell < static_cast<int32_t>(placement_.size()); ++cell) {
            const int64_t conflicts = Conflicts(cell, placement_[cell], -1);
            if (conflicts == 0) continue;
            if (const Swap best = BestSwapFor(cell, conflicts); best.Gain > 0)
                found.push_back(best);
        }
        std::sort(found.begin(), found.end(), Cheaper);
        bool made = false;
        for (const Swap& proposal : found) {
            // Earlier swaps of this round may have changed what this one brings.
            const Swap swap = Evaluate(proposal.A, proposal.B);
            if (swap.Gain <= 0 || spent + swap.Delta > allowance) continue;
            Make(swap);
            spent += swap.Delta;
            made = true;
        }
        return made;
    }

  private:
    int64_t Cost(int32_t cell, int32_t tile) const {
        return ColourDifference(job_.CellSignatures[cell], job_.TileSignatures[tile - 1]);
    }

    // The cells other than `cell` and `ignored` that hold `tile` within the distance of `cell`:
    // found among the tile's cells, or around the cell when the tile has more cells than that.
    int64_t Conflicts(int32_t cell, int32_t tile, int32_t ignored) const {
        const int column = cell / rows_, row = cell % rows_, distance = job_.Distance;
        auto close = [&](int32_t other) {
            return other != cell && other != ignored &&
                   WithinDistance(other / rows_ - column, other % rows_ - row, distance);
        };
        const std::vector<int32_t>& holders = cellsOf_[tile];
        if (static_cast<int>(holders.size()) <= discCells_)
            return std::count_if(holders.begin(), holders.end(), close);
        int64_t count = 0;
        const int firstColumn = std::max(column - distance, 0);
        const int lastColumn = std::min(column + distance, job_.Grid.Columns - 1);
        for (int c = firstColumn; c <= lastColumn; ++c) {
            for (int r = std::max(row - distance, 0); r <= std::min(row + distance, rows_ - 1);
                 ++r) {
                const int32_t other = c * rows_ + r;
                if (placement_[other] == tile && close(other)) ++count;
            }
        }
        return count;
    }

    // `conflictsOfA`: Conflicts(a, its tile, -1), when the caller knows it.
    Swap Evaluate(int32_t a, int32_t b, int64_t conflictsOfA = -1) const {
        const int32_t tileA = placement_[a], tileB = placement_[b];
        if (tileA == tileB) return {a, b, 0, 0};
        if (conflictsOfA < 0) conflictsOfA = Conflicts(a, tileA, -1);
        const int64_t gain = conflictsOfA + Conflicts(b, tileB, -1) - Conflicts(a, tileB, b) -
                             Conflicts(b, tileA, a);
        const int64_t delta = Cost(a, tileB) + Cost(b, tileA) - Cost(a, tileA) - Cost(b, tileB);
        return {a, b, gain, delta};
    }

    // The cheapest helpful swap of `cell`, in `conflicts` close pairs, with a cell that holds one
    // of its choices.
    Swap BestSwapFor(int32_t cell, int64_t conflicts) const {
        Swap best;
        int partners = 0;
        for (int32_t i = firstChoice_[cell]; i < firstChoice_[cell + 1]; ++i) {
            const int32_t tile = job_.Choices[i].Tile + 1;
            if (tile == placement_[cell]) continue;
            for (const int32_t other : cellsOf_[tile]) {
                if (partners++ == kMostPartners) return best;
                const Swap swap = Evaluate(cell, other, conflicts);
                if (swap.Gain > 0 && (best.Gain == 0 || Cheaper(swap, best))) best = swap;
            }
        }
        return best;
    }

    void Make(const Swap& swap) {
        const int32_t tileA = placement_[swap.A], tileB = placement_[swap.B];
        std::replace(cellsOf_[tileA].begin(), cellsOf_[tileA].end(), swap.A, swap.B);
        std::replace(cellsOf_[tileB].begin(), cellsOf_[tileB].end(), swap.B, swap.A);
        std::swap(placement_[swap.A], placement_[swap.B]);
    }

    const SpreadJob& job_;
    std::vector<int32_t>& placement_;
    const int rows_;
    const int discCells_;
    std::vector<std::vector<int32_t>> cellsOf_;  // by tile (from 1)
    std::vector<int32_t> firstChoice_;           // a cell's first choice; one past the last
};

}  // namespace

SpreadReport SpreadCopies(const SpreadJob& job, std::vector<int32_t>& placement) {
    CopySpreader spreader(job, placement);
    SpreadReport report;
    report.ClosePairsBefore = CountClosePairs(placement, job.Grid, job.Distance);
    report.CostBefore = spreader.TotalCost();
    const int64_t allowance = report.CostBefore * kSpreadAllowancePercent / 100;
    int64_t spent = 0;
    for (int round = 0; round < kMostRounds; ++round) {
        if (!spreader.Round(allowance, spent)) break;
    }
    report.ClosePairsAfter = CountClosePairs(placement, job.Grid, job.Distance);
    report.CostAfter = report.CostBefore + spent;
    return report;
}

}  // namespace tz
