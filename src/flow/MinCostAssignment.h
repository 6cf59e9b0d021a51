#pragma once

// The interface of the assignment solver. The solver is built apart from the rest of the
// program (its graph library needs an older language standard), so this header holds plain
// types only and is valid C++17.

#include <cstdint>
#include <vector>

namespace tz {

// One choice the solver may make: `Cell` takes `Tile` at `Cost`.
struct AssignmentArc {
    int32_t Cell = 0;
    int32_t Tile = 0;
    int32_t Cost = 0;
};

// Cells 0..Cells-1 each take one tile of 0..Tiles-1 through one of the arcs; every tile is taken
// at least MinUses and at most MaxUses times.
struct AssignmentProblem {
    int32_t Cells = 0;
    int32_t Tiles = 0;
    int32_t MinUses = 0;
    int32_t MaxUses = 0;
    std::vector<AssignmentArc> Arcs;  // grouped by cell, cells ascending
};

// The choice of arcs of least total cost that meets the problem's limits: `tileOfCell[c]` is the
// tile cell c takes. Returns false, with `tileOfCell` empty, when the arcs allow no such choice
// (or the problem is malformed: arcs out of range or not grouped by cell).
bool SolveAssignment(const AssignmentProblem& problem, std::vector<int32_t>& tileOfCell);

}  // namespace tz
