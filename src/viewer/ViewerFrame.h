#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Picture.h"
#include "workspace/Workspace.h"

namespace tz {

// The size on screen of a picture side drawn at `scale`: whole pixels, at least 1 for a picture
// that has pixels.
int ScaledExtent(int size, double scale);

// What one frame of the viewer shows.
struct ViewerFrame {
    double Scale = 1.0;  // screen pixels per picture pixel
    // The picture's size on screen; 0 means ScaledExtent of the base picture. Set it when the
    // base given is a reduced copy of the picture the scale refers to.
    int ScaledWidth = 0;
    int ScaledHeight = 0;
    int OriginX = 0;  // the scaled picture's column shown in the frame's left column;
    int OriginY = 0;  // negative when the picture starts further right or down (centred)
    int Width = 0;    // frame size in screen pixels
    int Height = 0;
    uint32_t Background = 0xFFFFFFFF;  // 0xAARRGGBB outside the picture
};

// A layer as a frame draws it: its 32-bit bitmap (or a reduced copy), blending, master alpha.
struct FrameLayer {
    const Picture* Bitmap = nullptr;
    bool Blended = false;
    int MasterAlpha = 255;
};

// The visible ones of the given layers, in the same order, drawing their own bitmaps.
std::vector<FrameLayer> VisibleLayers(std::span<const ViewerLayer* const> layers);

// Draws the visible part of the viewer's picture into `out` (Width x Height pixels of 0xAARRGGBB,
// `stride` pixels apart from row to row): the base picture (24-bit) scaled by nearest neighbour,
// then each layer stretched over the base picture's area in the order given. A blended layer is
// drawn with its pixels' alpha times its master alpha / 255; an unblended one covers what lies
// below. Only the frame's pixels are computed, so the cost follows the frame size, not the
// picture size.
void ComposeViewerFrame(const Picture& base, std::span<const FrameLayer> layers,
                        const ViewerFrame& frame, uint32_t* out, ptrdiff_t stride);

// A copy reduced `factor` times each way by nearest neighbour (sides rounded up), for drawing
// zoomed-out frames from less memory: pixel (x, y) is the source pixel at the middle of its
// factor x factor block. Same pixel format as the source.
Picture ReducedCopy(const Picture& source, int factor);

// Which reduced copy a frame at `scale` draws from: 4 up to 25%, 2 up to 50%, else 1 (the
// picture itself). At these scales a screen pixel covers at least `factor` picture pixels, so
// nothing visible is lost.
int ReductionFactor(double scale);

}  // namespace tz
