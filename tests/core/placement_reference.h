/*
 * Computes the expected placement step by step on 1-based tables, for comparison with the engine's
 * result. Cells go column by column, top to bottom. Each cell is measured and each candidate in a
 * window around its key is scored by summed absolute RGB block differences. The candidates are
 * ranked by one of two gap sorts, and the cell gets a tile drawn from the best ones or chosen by
 * KeepDistance. KeepDistance reads the grid filled so far, so cells must be placed in this order.
 */
#pragma once

// A plain, step-by-step placement used as the reference for the fast one: 1-based tables, every
// candidate compared and the whole candidate list sorted for every cell, one cell after the
// other, the spiral walked literally. Slow on purpose; only tests use it.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/FrontEnd.h"
#include "engine/MeasureBlocks.h"
#include "workspace/Workspace.h"

namespace tz::reference {

// Candidate sort on k[1..m] with the candidates c[1..m] alongside.
inline void CandidateSort(std::vector<int>& k, std::vector<int>& c, int m) {
    // Gaps grow by h = 3h + 1 past m, then shrink by thirds to 1; for m = 5 the passes use 4, then
    // 1. Equal keys never swap within a pass but can cross between passes. Keys 3, 3, 1, 1, 1 with
    // candidates 0..4 end as candidates 4, 2, 3, 1, 0.
    int h = 1;
    do {
        h = 3 * h + 1;
    } while (!(h > m));
    do {
        h = h / 3;
        for (int i = h + 1; i <= m; ++i) {
            const int v = k[i];
            const int cv = c[i];
            int j = i;
            // Breaking once j is within the first h stops k[j - h] from reaching below index 1.
            while (k[j - h] > v) {
                k[j] = k[j - h];
                c[j] = c[j - h];
                j = j - h;
                if (j <= h) break;
            }
            k[j] = v;
            c[j] = cv;
        }
    } while (h != 1);
}

// Key sort on K[0..n] with L[0..n] alongside.
inline void KeySort(std::vector<int>& K, std::vector<int>& L, int n) {
    // Sorts indices 0..n inclusive with gaps n/2, n/4, ..., 1. A swap at j ≤ gap resumes the scan
    // from 0 rather than from j - gap. With K[0] = 0 and no negative key, index 0 never moves, so
    // entries 1..n end ascending behind it.
    int gap = n / 2;
    while (gap > 0) {
        for (int i = 0; i <= n - gap; ++i) {
            int j = i;
            while (K[j] > K[j + gap]) {
                std::swap(K[j], K[j + gap]);
                std::swap(L[j], L[j + gap]);
                if (j > gap) {
                    j = j - gap;
                } else {
                    j = 0;
                }
            }
        }
        gap = gap / 2;
    }
}

struct Grid {
    int Rows = 0;
    std::vector<int> Tiles;  // column by column
    int& At(int c, int r) { return Tiles[(c - 1) * Rows + (r - 1)]; }
};

// Returns at once if only one candidate counts. Otherwise it walks outward from (c0, r0), crossing
// out one copy of each of the K best tiles met on an already-placed cell within distance D, and
// returns as soon as one keeper is left.
inline int KeepDistance(Grid& grid, int c0, int r0, int D, int m, const std::vector<int>& cand,
                        const EngineTables& t, Random& rng) {
    const int K = std::min(D, m);
    if (K == 1) return t.SortedTiles[cand[1]];
    std::vector<int> keepers;
    for (int i = 1; i <= K; ++i)
        keepers.push_back(t.SortedTiles[cand[i]]);
    // Steps go up a, left a, down b, right b, each run growing by 2. From (5, 5) it visits (5, 4),
    // (4, 4), (4, 5), (4, 6), (5, 6), (6, 6), (6, 5), and so on, never the start cell.
    int c = c0, r = r0, a = 1, b = 2;
    int result = 0;
    auto check = [&]() {
        // Cells right of c0, or below r0 in its column, come later in the placement order and hold
        // nothing placed in this run.
        if (c < 1 || r < 1 || r > grid.Rows || c > c0 || (c == c0 && r > r0)) return false;
        // With D = 3, (2, 5) from (5, 5) gives 9 and counts, while (2, 4) gives 10 and does not.
        if ((c - c0) * (c - c0) + (r - r0) * (r - r0) > D * D) return false;
        const int tile = grid.At(c, r);
        for (size_t i = 0; i < keepers.size(); ++i) {
            if (keepers[i] == tile) {
                keepers.erase(keepers.begin() + static_cast<long>(i));
                break;
            }
        }
        if (keepers.size() == 1) {
            result = keepers[0];
            return true;
        }
        return false;
    };
    while (a <= 2 * D + 1) {
        for (int s = 0; s < a; ++s) {
            r = r - 1;
            if (check()) return result;
        }
        for (int s = 0; s < a; ++s) {
            c = c - 1;
            if (check()) return result;
        }
        a = a + 2;
        for (int s = 0; s < b; ++s) {
            r = r + 1;
            if (check()) return result;
        }
        for (int s = 0; s < b; ++s) {
            c = c + 1;
            if (check()) return result;
        }
        b = b + 2;
    }
    // Two or more keepers remain here. The bound L - 1 keeps the last, worst keeper out of the
    // draw, so a lone cell with D = 5 gets one of the best four.
    const int L = static_cast<int>(keepers.size());
    return keepers[rng.Below(static_cast<uint32_t>(L - 1))];
}

// Cells[i] holds (tile, i) for the 1-based column-major cell i; cells skipped after an abort stay
// (0, 0), as do their Grid entries.
struct Result {
    std::vector<int> Grid;                   // column by column
    std::vector<std::pair<int, int>> Cells;  // [i] = (tile, cell), [0] unused
};

// Places every cell of ws's grid; reads the same workspace values, draws from ws.Rng. With
// `xtra` the Xtra large renderer's rule: the candidates ranked with the key sort, entry 0 a
// difference of 0, and the tile always drawn at random.
inline Result PlaceAllCells(Workspace& ws, bool xtra = false) {
    const EngineTables& t = ws.Engine;
    const int n = ws.LibraryCount;
    Grid grid{ws.GridRows, std::vector<int>(static_cast<size_t>(ws.GridColumns) * ws.GridRows)};
    Result result;
    result.Cells.assign(static_cast<size_t>(ws.GridColumns) * ws.GridRows + 1, {0, 0});
    for (int c0 = 1; c0 <= ws.GridColumns; ++c0) {
        for (int r0 = 1; r0 <= ws.GridRows; ++r0) {
            // After an abort no more cells are placed, but messages are still pumped once per
            // cell.
            if (!ws.AbortRequested) {
                // The bars are read for every cell, so moves made while messages pump reach the
                // cells still to come.
                const int Q = ws.QBar.Position, D = ws.DistanceBar.Position;
                const BlockMeasure cell =
                    MeasureBlocks({&ws.SourceOverlay, (c0 - 1) * ws.TileWidth,
                                   (r0 - 1) * ws.TileHeight, ws.TileWidth, ws.TileHeight});
                // Keys within Q + 6 of the cell's key, clamped to 0..255, bound the window through
                // RedIndex. An empty window or quality 99 takes the whole library.
                const int lo = std::max(cell.CellKey - Q - 6, 0);
                const int hi = std::min(cell.CellKey + Q + 6, 255);
                int first = t.RedIndex[lo], last = t.RedIndex[hi];
                if (first == last || Q == 99) {
                    first = 1;
                    last = n;
                }
                const int m = last - first + 1;
                std::vector<int> k(m + 1), cand(m + 1);
                for (int i = 1; i <= m; ++i) {
                    const int p = first + i - 1;
                    const BlockSignature& f = t.TileFeatures[t.SortedTiles[p]];
                    // A tile one red step away from a flat cell scores 1.
                    int sum = 0;
                    for (int bx = 1; bx <= 3; ++bx) {
                        for (int by = 1; by <= 3; ++by) {
                            sum += std::abs(f.R(bx, by) - cell.Features.R(bx, by)) +
                                   std::abs(f.G(bx, by) - cell.Features.G(bx, by)) +
                                   std::abs(f.B(bx, by) - cell.Features.B(bx, by));
                        }
                    }
                    k[i] = sum;
                    cand[i] = p;
                }
                if (xtra) {
                    // Key 0 at the extra index 0 never moves, so the ranking still starts at index
                    // 1.
                    k[0] = 0;
                    KeySort(k, cand, m);
                } else {
                    CandidateSort(k, cand, m);
                }
                int tile;
                if (xtra || ws.Prefs.Randomize) {
                    const int K = std::min(D, m);
                    const int u = static_cast<int>(ws.Rng.Below(static_cast<uint32_t>(K)));
                    tile = t.SortedTiles[cand[u + 1]];
                } else {
                    tile = KeepDistance(grid, c0, r0, D, m, cand, t, ws.Rng);
                }
                grid.At(c0, r0) = tile;
                // Cell (2, 3) of a 4-row grid is cell 7.
                const int i = (c0 - 1) * ws.GridRows + r0;
                result.Cells[i] = {tile, i};
            }
            ws.Front->PumpMessages();
        }
    }
    result.Grid = std::move(grid.Tiles);
    return result;
}

}  // namespace tz::reference
