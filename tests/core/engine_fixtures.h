#pragma once

// Small pictures and libraries made by the engine tests themselves.

#include <cmath>
#include <cstdint>
#include <functional>

#include "base/Picture.h"
#include "base/Rounding.h"
#include "workspace/Workspace.h"

namespace tz::testing {

struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
};

inline void PaintRect(Picture& picture, int left, int top, int width, int height, Rgb colour) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = colour.B;
            p[1] = colour.G;
            p[2] = colour.R;
        }
    }
}

inline Picture FlatPicture(int width, int height, Rgb colour) {
    Picture picture(width, height);
    picture.Fill(colour.B, colour.G, colour.R);
    return picture;
}

inline int SheetSideFor(int count) {
    return Round(std::sqrt(count + 1.0));
}

// Paints tile k (from 1) of a library into the square at (left, top) of `side` pixels.
using TilePainter = std::function<void(Picture& sheet, int left, int top, int side, int k)>;

// Installs a library of `count` tiles of `side` pixels in the workspace, laid out column by
// column on a white TileSheet as a library file holds them.
inline void InstallLibrary(Workspace& ws, int side, int count, const TilePainter& paint) {
    const int sheetSide = SheetSideFor(count);
    ws.TileSheet = FlatPicture(sheetSide * side, sheetSide * side, {255, 255, 255});
    for (int k = 1; k <= count; ++k) {
        const int column = (k - 1) / sheetSide, row = (k - 1) % sheetSide;
        if (column < sheetSide) paint(ws.TileSheet, column * side, row * side, side, k);
    }
    ws.LibraryCount = count;
    ws.LibraryTileSize = static_cast<uint16_t>(side);
}

// A library of flat tiles, colour(k) for tile k.
inline void InstallFlatLibrary(Workspace& ws, int side, int count,
                               const std::function<Rgb(int)>& colour) {
    InstallLibrary(ws, side, count, [&](Picture& sheet, int left, int top, int s, int k) {
        PaintRect(sheet, left, top, s, s, colour(k));
    });
}

}  // namespace tz::testing
