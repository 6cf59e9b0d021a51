#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ColourDifference.h"
#include "engine/Grid.h"
#include "flow/MinCostAssignment.h"

namespace tz {

// A placement made under tile usage limits and what moving its copies apart needs.
struct SpreadJob {
    GridSize Grid;
    int Distance = 1;  // copies closer than this count as close pairs (see WithinDistance)
    std::span<const BlockSignature> CellSignatures;  // by cell, column by column
    std::span<const BlockSignature> TileSignatures;  // tile t (from 1) at t - 1
    // The tiles (from 0) each cell may take, grouped by cell as the solver's arcs.
    std::span<const AssignmentArc> Choices;
};

// Close pairs and the total colour difference of the placement before and after.
struct SpreadReport {
    int64_t ClosePairsBefore = 0;
    int64_t ClosePairsAfter = 0;
    int64_t CostBefore = 0;
    int64_t CostAfter = 0;
};

// The total colour difference may rise by at most this share (in percent) of its starting value.
constexpr int64_t kSpreadAllowancePercent = 1;

// Moves copies of a tile that stand within the job's distance apart by swapping the tiles of two
// cells, which keeps every tile's number of uses and so any usage limits. A swap is made only
// when it lowers the number of close pairs, where a cell takes a tile of its choices; of the
// swaps found for the cells in close pairs the cheapest per pair removed go first, as long as
// the total colour difference stays within kSpreadAllowancePercent of where it started. The
// same input gives the same result. `placement` holds the tiles (from 1) in PlacementGrid's
// order and is changed in place.
SpreadReport SpreadCopies(const SpreadJob& job, std::vector<int32_t>& placement);

}  // namespace tz
