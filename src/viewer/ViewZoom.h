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

// What a viewer's zoom follows. A fit is made again for every new size of the viewer (a window
// gone full screen or back, a window resized); a zoom the user chose stays as it is.
enum class ZoomFit {
    None,     // the zoom bar, 1:1, 2:1 or the wheel chose the zoom
    Picture,  // FitPictureScale of the shown picture, as after a picture is loaded
    Mosaic,   // the Fit button's position for the mosaic (FitZoomPosition)
};

// The fit a switch to full screen or back makes: the viewer's own fit, or the Fit button's when
// the user had chosen a zoom.
ZoomFit FitAfterWindowSwitch(ZoomFit current);

}  // namespace tz
