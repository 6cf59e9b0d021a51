#pragma once

#include <string>

#include "base/Picture.h"
#include "base/Status.h"
#include "imageio/ImageIO.h"

namespace tz {

// How the builder makes a tile of a picture.
struct TileOptions {
    int TileSize = 72;       // s, the tile's side in pixels
    bool FastMode = false;   // nearest-neighbour stretch instead of the fast linear filter
    bool WhiteRims = false;  // take the white rim off before cropping
};

// Makes the s x s tile of a 24-bit `source`: the white rim off (when asked), the crop cut to a
// square when the picture is far from square, then scaled to s x s. `work` receives the crop.
// `stored` is the size the picture has in its file when `source` was decoded smaller (empty:
// source's own): whether to cut a square is decided on it, as for the whole picture. An empty
// source gives Corrupt and leaves `tile` untouched.
Status XtremeQuality(Picture& tile, const Picture& source, Picture& work,
                     const TileOptions& options, StoredSize stored = {});

// Decodes a picture file only as large as the tile needs and makes its tile: at a reduced
// scale for the crop and the stretch, whole when the white rim is to be measured (a row of the
// rim is white only when all its pixels are). Safe to run on several threads at once, each with
// its own `tile`.
Status MakeTileFromFile(const std::string& path, const TileOptions& options, Picture& tile);

}  // namespace tz
