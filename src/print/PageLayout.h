#pragma once

#include "base/Status.h"
#include "print/PrintOptions.h"
#include "print/PrintRect.h"

namespace tz {

// How a picture is laid out on the printed pages. The page canvas is a white picture with the
// page's proportions in picture pixels, the picture scaled by PrintScale drawn on it at
// (OffX, OffY); it is cut into PagesAcross x PagesDown bricks of BrickWidth x BrickHeight, one a
// page.
struct PageLayout {
    float FitScale = 0;    // min(page width / picture width, page height / picture height)
    float PrintScale = 0;  // min(1, preview scale / preview base scale)
    int OffX = 0;
    int OffY = 0;
    int ScaledWidth = 0;  // round(picture width x PrintScale), at least 1
    int ScaledHeight = 0;
    int CanvasWidth = 0;  // round(page width / FitScale)
    int CanvasHeight = 0;
    int BrickWidth = 0;  // round(canvas width / PagesAcross), at least 1
    int BrickHeight = 0;
    int PagesAcross = 1;
    int PagesDown = 1;
};

// The layout of a pictureWidth x pictureHeight picture on pages of pageWidth x pageHeight device
// pixels, read in the orientation chosen in the window. In Center mode the picture is centred on
// the canvas, in Page fill mode it starts at the top left; in both it is then moved by half of
// what PrintScale takes off its size, so that it shrinks about its middle. InvalidArgument for
// sizes below 1, page counts outside 1..20, a scale position below 1 or a base scale that is not
// positive; TooLarge when the canvas would not fit 32-bit sizes. `layout` is set only on success.
Status LayoutPages(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                   const PrintOptions& options, float previewBaseScale, PageLayout& layout);

// The rectangle of the canvas that page (column, row) shows, both counted from 1: from
// round(canvas width x (column - 1) / PagesAcross) to round(canvas width x column / PagesAcross)
// across, the same down. The rectangles of all pages tile the canvas without overlap.
PrintRect BrickSource(const PageLayout& layout, int column, int row);

// Where a brick of brickWidth x brickHeight goes on a page of pageWidth x pageHeight device
// pixels: scaled to fit with its proportions kept and centred, no margins.
PrintRect PlaceOnPage(int brickWidth, int brickHeight, int pageWidth, int pageHeight);

// Where the brick's rows from `top` to `top + rows` go when the brick of `brickHeight` rows is
// drawn into `picture`: as wide as `picture`, from picture.Top + round(top x picture height /
// brickHeight) down to the same of top + rows. The bands of a brick tile `picture` without gap or
// overlap.
PrintRect BandOnPage(const PrintRect& picture, int brickHeight, int top, int rows);

}  // namespace tz
