#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "base/Status.h"
#include "imageio/ImageIO.h"

namespace tz {

struct LevelSize {
    int Width = 0;
    int Height = 0;
};

// The levels of a pyramid: the picture itself, then each half the one before (odd sides rounded
// up), down to the first whose both sides are at most `smallestSide`.
std::vector<LevelSize> PyramidLevels(int width, int height, int smallestSide);

// How a pyramid's tiles are cut and encoded.
struct PyramidShape {
    std::vector<LevelSize> Levels;  // from the picture's own size down, as PyramidLevels gives
    int TileSide = 256;
    // Tiles at the right and bottom edges are full squares (their missing part repeating the
    // last column and row), else cut to the picture.
    bool FullEdgeTiles = true;
    int JpegQuality = 85;
};

// One tile, a baseline JPEG stream (YCbCr 4:2:0) with its own tables.
struct PyramidTile {
    size_t Level = 0;  // index into PyramidShape::Levels
    int Column = 0;
    int Row = 0;
    std::span<const uint8_t> Jpeg;
};
using PyramidTileSink = std::function<Status(const PyramidTile& tile)>;

// Makes level 0 from `bands` a row of tiles at a time and each smaller level by halving the one
// before (2 x 2 means, halves up; a last odd row or column averaged with itself) as its rows come,
// so that no level is ever held whole. Each row of tiles is encoded on all cores and handed to
// `sink` in order, left to right; a level's rows come top to bottom. Stops at the first failure
// of the sink, and gives up (Cancelled) when the bands say they are stopped. Throws
// std::bad_alloc.
Status BuildPyramid(const PictureBands& bands, const PyramidShape& shape,
                    const PyramidTileSink& sink);

}  // namespace tz
