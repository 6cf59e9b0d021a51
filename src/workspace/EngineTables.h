#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tz {

// The colour signature of one measured picture: the rounded mean red, green and blue of each of
// its 3 x 3 blocks, 27 values of 0..255. They are kept as bytes, padded to 32, so that comparing
// two signatures is one sum of absolute byte differences over two 16-byte halves.
struct alignas(32) BlockSignature {
    static constexpr int kBlocks = 3;
    static constexpr int kValues = kBlocks * kBlocks * 3;

    // Channel 0 red, 1 green, 2 blue; bx and by count from 1 as the blocks are spoken of.
    static constexpr int Index(int bx, int by, int channel) {
        return ((bx - 1) * kBlocks + (by - 1)) * 3 + channel;
    }
    uint8_t R(int bx, int by) const { return Values[Index(bx, by, 0)]; }
    uint8_t G(int bx, int by) const { return Values[Index(bx, by, 1)]; }
    uint8_t B(int bx, int by) const { return Values[Index(bx, by, 2)]; }

    std::array<uint8_t, 32> Values{};  // bytes 27..31 stay 0
};

// One entry of the cell list: the tile placed in a cell and the cell's number, both from 1; a
// cell that was skipped keeps 0 in both.
struct PlacedCell {
    int32_t Tile = 0;
    int32_t Cell = 0;
};

// The tables the library analysis leaves behind and the placement's results. Tile numbers k run
// from 1 to the analysed library's count; entry 0 of the per-tile tables is unused (key 0).
struct EngineTables {
    int32_t AnalysedCount = 0;                 // the LibraryCount the tables were built for
    std::vector<BlockSignature> TileFeatures;  // [k]: block means of tile k
    std::vector<int32_t> TileKeys;             // sorted ascending after the analysis; [0] = 0
    std::vector<int32_t> SortedTiles;          // [j]: tile with the j-th smallest key
    std::array<int32_t, 256> RedIndex{};       // [v]: where tiles of redness about v begin
    BlockSignature CellFeatures;               // the cell placed last
    int32_t CellKey = 0;                       // its mean red, 0..255

    // PlacementGrid: one tile number per cell, column by column, sized to the TileGrid:
    // column c, row r (from 1) at (c - 1) * PlacementRows + (r - 1).
    std::vector<int32_t> PlacementGrid;
    int32_t PlacementRows = 0;
    // Cell list: entry i (1..cells, in visiting order) of the last placement; entry 0 unused.
    std::vector<PlacedCell> CellList;

    int32_t& PlacedTile(int column, int row) {
        return PlacementGrid[static_cast<size_t>(column - 1) * PlacementRows + (row - 1)];
    }
    int32_t PlacedTile(int column, int row) const {
        return PlacementGrid[static_cast<size_t>(column - 1) * PlacementRows + (row - 1)];
    }
};

}  // namespace tz
