#include "flow/MinCostAssignment.h"

#include <lemon/cost_scaling.h>
#include <lemon/static_graph.h>

#include <utility>

namespace tz {
namespace {

using Graph = lemon::StaticDigraph;

bool ArcsAreGrouped(const AssignmentProblem& problem) {
    int32_t previousCell = 0;
    for (const AssignmentArc& arc : problem.Arcs) {
        if (arc.Cell < previousCell || arc.Cell >= problem.Cells || arc.Tile < 0 ||
            arc.Tile >= problem.Tiles || arc.Cost < 0)
            return false;
        previousCell = arc.Cell;
    }
    return true;
}

// Nodes: the cells 0..C-1, the tiles C..C+T-1, the sink C+T. Arcs in order: the problem's arcs
// (cell to tile), then one arc from every tile to the sink. StaticDigraph needs the arcs sorted
// by their source node, which this order is.
std::vector<std::pair<int, int>> ArcList(const AssignmentProblem& problem) {
    std::vector<std::pair<int, int>> list;
    list.reserve(problem.Arcs.size() + static_cast<size_t>(problem.Tiles));
    for (const AssignmentArc& arc : problem.Arcs)
        list.emplace_back(arc.Cell, problem.Cells + arc.Tile);
    const int sink = problem.Cells + problem.Tiles;
    for (int32_t tile = 0; tile < problem.Tiles; ++tile)
        list.emplace_back(problem.Cells + tile, sink);
    return list;
}

}  // namespace

bool SolveAssignment(const AssignmentProblem& problem, std::vector<int32_t>& tileOfCell) {
    tileOfCell.clear();
    if (problem.Cells <= 0 || problem.Tiles <= 0 || !ArcsAreGrouped(problem)) return false;
    Graph graph;
    {
        // Only the building reads the list: a large grid's solve needs its room.
        const std::vector<std::pair<int, int>> arcList = ArcList(problem);
        graph.build(problem.Cells + problem.Tiles + 1, arcList.begin(), arcList.end());
    }

    Graph::ArcMap<int> lower(graph, 0), upper(graph, 1), cost(graph, 0);
    const int firstTileArc = static_cast<int>(problem.Arcs.size());
    for (int i = 0; i < firstTileArc; ++i)
        cost[graph.arc(i)] = problem.Arcs[static_cast<size_t>(i)].Cost;
    for (int32_t tile = 0; tile < problem.Tiles; ++tile) {
        lower[graph.arc(firstTileArc + tile)] = problem.MinUses;
        upper[graph.arc(firstTileArc + tile)] = problem.MaxUses;
    }
    Graph::NodeMap<int> supply(graph, 1);
    supply[graph.node(problem.Cells + problem.Tiles)] = -problem.Cells;
    for (int32_t tile = 0; tile < problem.Tiles; ++tile)
        supply[graph.node(problem.Cells + tile)] = 0;

    lemon::CostScaling<Graph, int, int> solver(graph);
    solver.lowerMap(lower).upperMap(upper).costMap(cost).supplyMap(supply);
    if (solver.run() != decltype(solver)::OPTIMAL) return false;

    tileOfCell.assign(static_cast<size_t>(problem.Cells), -1);
    for (int i = 0; i < firstTileArc; ++i) {
        if (solver.flow(graph.arc(i)) > 0) {
            const AssignmentArc& arc = problem.Arcs[static_cast<size_t>(i)];
            tileOfCell[static_cast<size_t>(arc.Cell)] = arc.Tile;
        }
    }
    return true;
}

}  // namespace tz
