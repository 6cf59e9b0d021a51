#pragma once

#include <string>

namespace tz {

// The page that pans and zooms a Deep Zoom picture (tiles of 256, no overlap, JPEG) in a browser
// from the local files alone: the picture's size is written into it, so it reads no descriptor
// (which a browser would not let a page read from the disk), and it shows the tiles of
// `filesFolder` (relative to the page) as images. It opens fitted to the window; dragging pans,
// the wheel and + / - zoom, 0 fits again. No network, no script or style from elsewhere.
std::string DeepZoomPage(const std::string& title, const std::string& filesFolder, int width,
                         int height);

}  // namespace tz
