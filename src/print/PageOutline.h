#pragma once

#include <cstdint>
#include <vector>

#include "base/Picture.h"
#include "print/PreviewLayout.h"
#include "print/PrintRect.h"

namespace tz {

// A horizontal or vertical line from (X0, Y0) to (X1, Y1), both ends included.
struct MarkLine {
    int X0 = 0;
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;
    bool operator==(const MarkLine&) const = default;
};

// One layer of the page outline: a page frame (one pixel wide) and, in the margin outside it,
// a pair of marks for each inner page border. Layers are as large as the page outline view.
struct OutlineDrawing {
    int Width = 0;
    int Height = 0;
    PrintRect Frame;
    std::vector<MarkLine> Marks;
};

// The portrait layer (Lport): a tall frame, marks above and below it for the borders between
// pages across and to its left and right for the borders between pages down.
OutlineDrawing PortraitOutline(const PreviewMetrics& metrics, int pagesAcross, int pagesDown);
// The landscape layer (Lland): a wide frame, marks placed the same way.
OutlineDrawing LandscapeOutline(const PreviewMetrics& metrics, int pagesAcross, int pagesDown);

// The layer as an opaque 32-bit picture: `background` with the frame and marks in `line`
// (colours 0xRRGGBB). Lines outside the picture are clipped. Throws std::bad_alloc when memory
// cannot be had.
Picture PaintOutline(const OutlineDrawing& drawing, uint32_t background, uint32_t line);

}  // namespace tz
