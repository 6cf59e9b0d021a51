#pragma once

#include <cstdint>

namespace tz {

// The zoom bar position of the Fit button: round(min(viewer width / mosaic width, viewer height
// / mosaic height) x 95), halves to even, brought into minimum .. maximum. A mosaic without
// pixels (no grid yet) has nothing to fit and gives `current`.
int FitZoomPosition(int viewerWidth, int viewerHeight, int64_t mosaicWidth, int64_t mosaicHeight,
                    int minimum, int maximum, int current);

// The scale that shows a whole picture in the viewer with a small margin: 0.95 x min(viewer
// width / picture width, viewer height / picture height); 1 for a picture without pixels.
double FitPictureScale(int viewerWidth, int viewerHeight, int pictureWidth, int pictureHeight);

}  // namespace tz
