/*
 * Builds and rearranges a tile sheet: a square grid of equal tiles in one 24-bit picture.
 * MakeWhiteTileSheet creates the blank grid, and DrawTileIntoCell copies a tile into its cell.
 * RelayoutTileSheet moves every tile to the cell it has in a grid of another edge length. Cell
 * positions come from TileCellOrigin.
 */
#include "library/TileSheet.h"

#include <cstring>
#include <utility>

#include "library/LibraryFormat.h"

namespace tz {
namespace {

void CopyCell(const Picture& from, int fromX, int fromY, Picture& to, int toX, int toY,
              int tileSize) {
    // Three bytes a pixel, so both pictures must be 24-bit, as the sheet made here is, and the
    // cell must lie inside each.
    const size_t rowBytes = static_cast<size_t>(tileSize) * 3;
    for (int y = 0; y < tileSize; ++y)
        std::memcpy(to.Pixel(toX, toY + y), from.Pixel(fromX, fromY + y), rowBytes);
}

}  // namespace

void MakeWhiteTileSheet(Picture& sheet, int sheetSide, int tileSize) {
    sheet.SetSize(sheetSide * tileSize, sheetSide * tileSize, PixelFormat::Bgr24);
    sheet.Fill(255, 255, 255);
}

void DrawTileIntoCell(Picture& sheet, const Picture& tile, int k, int sheetSide) {
    const int tileSize = tile.Width();
    const CellOrigin cell = TileCellOrigin(k, tileSize, sheetSide);
    CopyCell(tile, 0, 0, sheet, static_cast<int>(cell.X), static_cast<int>(cell.Y), tileSize);
}

void RelayoutTileSheet(Picture& sheet, int tileSize, int oldSide, int tileCount) {
    const int newSide = SheetSide(tileCount);
    // Tiles are copied into a separate sheet because a tile's new cell can overlap an old cell
    // that has not been read yet.
    Picture laidOut;
    MakeWhiteTileSheet(laidOut, newSide, tileSize);
    for (int k = 0; k < tileCount; ++k) {
        const CellOrigin from = TileCellOrigin(k, tileSize, oldSide);
        const CellOrigin to = TileCellOrigin(k, tileSize, newSide);
        CopyCell(sheet, static_cast<int>(from.X), static_cast<int>(from.Y), laidOut,
                 static_cast<int>(to.X), static_cast<int>(to.Y), tileSize);
    }
    sheet = std::move(laidOut);
}

}  // namespace tz
