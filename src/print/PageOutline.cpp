/*
 * Builds the print window's page outline layers and paints them. Each layer is a frame showing the
 * page's shape, plus short marks in the margin where the inner page borders fall. PortraitOutline
 * and LandscapeOutline build an OutlineDrawing, and they differ only in which axis takes the
 * orientation's inset from PreviewMetrics. PaintOutline fills a Bgra32 picture with the
 * background, then draws the frame and marks, clipping them pixel by pixel.
 */
#include "print/PageOutline.h"

#include <algorithm>

#include "base/Rounding.h"

namespace tz {
namespace {

// inset + round(border x span / pages): the position of an inner page border along one side.
int BorderAt(int inset, int border, int span, int pages) {
    // The product is formed in double, so border x span cannot overflow int. Example: inset 58,
    // span 348, 2 pages and border 1 give 58 + 174 = 232.
    return inset + Round(static_cast<double>(border) * span / pages);
}

OutlineDrawing EmptyDrawing(const PreviewMetrics& metrics, const PrintRect& frame) {
    OutlineDrawing drawing;
    drawing.Width = metrics.OutlineWidth;
    drawing.Height = metrics.OutlineHeight;
    drawing.Frame = frame;
    return drawing;
}

// For each inner border between `pages` pages: a vertical mark above (from y0 to y0 + margin)
// and below (from y1 - margin to y1) the frame.
void AddVerticalMarks(OutlineDrawing& drawing, int inset, int span, int pages, int y0, int y1,
                      int margin) {
    // Counts from 1 to pages - 1, so only inner borders are marked. A single page gives no marks,
    // because its outer edges are the frame.
    for (int b = 1; b < pages; ++b) {
        const int x = BorderAt(inset, b, span, pages);
        drawing.Marks.push_back({x, y0, x, y0 + margin});
        drawing.Marks.push_back({x, y1 - margin, x, y1});
    }
}

// For each inner border between `pages` pages: a horizontal mark left (from x0 to x0 + margin)
// and right (from x1 - margin to x1) of the frame.
void AddHorizontalMarks(OutlineDrawing& drawing, int inset, int span, int pages, int x0, int x1,
                        int margin) {
    for (int c = 1; c < pages; ++c) {
        const int y = BorderAt(inset, c, span, pages);
        drawing.Marks.push_back({x0, y, x0 + margin, y});
        drawing.Marks.push_back({x1 - margin, y, x1, y});
    }
}

void SetPixel(Picture& picture, int x, int y, const uint8_t* bgra) {
    // Pixels off the picture are skipped, which is what clips lines.
    if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return;
    // Copies four bytes, matching the Bgra32 picture that PaintOutline creates.
    std::copy(bgra, bgra + 4, picture.Pixel(x, y));
}

void DrawLine(Picture& picture, const MarkLine& line, const uint8_t* bgra) {
    // Fills the box spanned by the two ends in either order, which is a one-pixel line for
    // horizontal and vertical marks.
    for (int y = std::min(line.Y0, line.Y1); y <= std::max(line.Y0, line.Y1); ++y)
        for (int x = std::min(line.X0, line.X1); x <= std::max(line.X0, line.X1); ++x)
            SetPixel(picture, x, y, bgra);
}

void DrawFrame(Picture& picture, const PrintRect& frame, const uint8_t* bgra) {
    // A frame of zero or negative size draws nothing.
    if (frame.Width() <= 0 || frame.Height() <= 0) return;
    // Right and Bottom are exclusive, so the last pixel drawn is one before them.
    const int right = frame.Right - 1;
    const int bottom = frame.Bottom - 1;
    DrawLine(picture, {frame.Left, frame.Top, right, frame.Top}, bgra);
    DrawLine(picture, {frame.Left, bottom, right, bottom}, bgra);
    DrawLine(picture, {frame.Left, frame.Top, frame.Left, bottom}, bgra);
    DrawLine(picture, {right, frame.Top, right, bottom}, bgra);
}

// Example: 0x336699 becomes blue 0x99, green 0x66, red 0x33, alpha 255.
void ToBgra(uint32_t rgb, uint8_t* bgra) {
    bgra[0] = static_cast<uint8_t>(rgb);
    bgra[1] = static_cast<uint8_t>(rgb >> 8);
    bgra[2] = static_cast<uint8_t>(rgb >> 16);
    bgra[3] = 255;
}

}  // namespace

OutlineDrawing PortraitOutline(const PreviewMetrics& metrics, int pagesAcross, int pagesDown) {
    const int w = metrics.OutlineWidth;
    const int h = metrics.OutlineHeight;
    const int margin = metrics.OutlineMargin;
    const int inset = metrics.OutlineInsetX;
    // The frame sits one margin inside the inset horizontally and one margin from the top and
    // bottom. The vertical-border marks fill the top and bottom margin strips. The
    // horizontal-border marks sit between the inset and the frame.
    OutlineDrawing drawing =
        EmptyDrawing(metrics, {inset + margin, margin, w - inset - margin, h - margin});
    // The borders divide [inset, w - inset], one margin wider on each side than the frame.
    // Example: w 464 and inset 58 put the border between 2 pages at x 232.
    AddVerticalMarks(drawing, inset, w - 2 * inset, pagesAcross, 0, h, margin);
    AddHorizontalMarks(drawing, margin, h - 2 * margin, pagesDown, inset, w - inset, margin);
    return drawing;
}

OutlineDrawing LandscapeOutline(const PreviewMetrics& metrics, int pagesAcross, int pagesDown) {
    const int w = metrics.OutlineWidth;
    const int h = metrics.OutlineHeight;
    const int margin = metrics.OutlineMargin;
    const int inset = metrics.OutlineInsetY;
    OutlineDrawing drawing =
        EmptyDrawing(metrics, {margin, inset + margin, w - margin, h - inset - margin});
    // This is the portrait layout with the axes swapped: the inset is vertical and the frame spans
    // the width less the margins.
    AddVerticalMarks(drawing, margin, w - 2 * margin, pagesAcross, inset, h - inset, margin);
    AddHorizontalMarks(drawing, inset, h - 2 * inset, pagesDown, 0, w, margin);
    return drawing;
}

Picture PaintOutline(const OutlineDrawing& drawing, uint32_t background, uint32_t line) {
    uint8_t back[4];
    uint8_t ink[4];
    ToBgra(background, back);
    ToBgra(line, ink);
    Picture picture(drawing.Width, drawing.Height, PixelFormat::Bgra32);
    // The fill comes first so that the frame and marks are drawn over it.
    picture.Fill(back[0], back[1], back[2], back[3]);
    DrawFrame(picture, drawing.Frame, ink);
    for (const MarkLine& mark : drawing.Marks)
        DrawLine(picture, mark, ink);
    return picture;
}

}  // namespace tz
