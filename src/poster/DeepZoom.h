#pragma once

#include <string>

#include "base/Status.h"
#include "imageio/ImageIO.h"

namespace tz {

// The Deep Zoom descriptor of a picture of width x height pixels with JPEG tiles of 256 and no
// overlap, as OUT.dzi holds it.
std::string DeepZoomDescriptor(int width, int height);

// Writes the picture as Deep Zoom beside `path` (NAME.dzi): the tiles in NAME_files/LEVEL/
// COLUMN_ROW.jpg (level 0 one pixel, the last the picture itself, each twice the one before;
// tiles of 256 cut to the picture at its edges, JPEG at `quality`), the descriptor NAME.dzi and
// the viewer page NAME.html. The tiles are made in a temporary folder renamed into place when
// whole, replacing an older NAME_files; on a failure or a stop (Cancelled) nothing is left and
// the older files stay.
Status SaveDeepZoom(const PictureBands& bands, const std::string& path, int quality);

// The folder of a Deep Zoom picture's tiles: "NAME_files" beside NAME.dzi.
std::string DeepZoomFilesFolder(const std::string& path);

}  // namespace tz
