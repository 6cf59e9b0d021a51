#pragma once

#include <string>

#include "base/Status.h"
#include "imageio/ImageIO.h"

namespace tz {

// The side of a pyramid's tiles.
constexpr int kPyramidTile = 256;

// Writes the picture as a tiled, pyramidal BigTIFF, whole or not at all: one directory a level
// (PyramidLevels down to one tile, the smaller ones marked as reduced images), tiles of
// kPyramidTile pixels each a baseline JPEG at `quality` (YCbCr 4:2:0, tables in every tile). The
// picture is made a band of tile rows at a time; the smaller levels go to temporary files beside
// `path` while it is made and are copied in after it. The file is made under a temporary name and
// renamed over `path` when whole (a symbolic link there is replaced, not followed); on any failure
// nothing is left. Gives up (Cancelled) when the bands say they are stopped.
Status SaveTiffPyramid(const PictureBands& bands, const std::string& path, int quality);

}  // namespace tz
