/*
 * Computes the zoom that a fit gives: a zoom bar position for the mosaic, a scale for a single
 * picture, and which fit follows a switch to or from full screen.
 */
#include "viewer/ViewZoom.h"

#include <algorithm>

#include "base/Rounding.h"

namespace tz {

int FitZoomPosition(int viewerWidth, int viewerHeight, int64_t mosaicWidth, int64_t mosaicHeight,
                    int minimum, int maximum, int current) {
    // A zero or negative side would make the divisions below meaningless.
    if (mosaicWidth <= 0 || mosaicHeight <= 0) return current;
    const double ratio = std::min(static_cast<double>(viewerWidth) / mosaicWidth,
                                  static_cast<double>(viewerHeight) / mosaicHeight);
    // Viewer 800 x 600 and mosaic 1600 x 1000 give ratios 0.5 and 0.6. The smaller, 0.5 x 95 =
    // 47.5, rounds to even: 48.
    return static_cast<int>(std::clamp<int64_t>(RoundHalfEven(ratio * 95), minimum, maximum));
}

double FitPictureScale(int viewerWidth, int viewerHeight, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1.0;
    return 0.95 * std::min(static_cast<double>(viewerWidth) / pictureWidth,
                           static_cast<double>(viewerHeight) / pictureHeight);
}

ZoomFit FitAfterWindowSwitch(ZoomFit current) {
    return current == ZoomFit::None ? ZoomFit::Mosaic : current;
}

}  // namespace tz
