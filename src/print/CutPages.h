#pragma once

#include <functional>

#include "base/Picture.h"
#include "base/Status.h"
#include "print/PageLayout.h"
#include "print/PrintRect.h"

namespace tz {

// One printed page as CutPages hands it over.
struct PrintedPage {
    int Column = 0;               // from 1, left to right
    int Row = 0;                  // from 1, top to bottom
    int Number = 0;               // from 1, in print order (column by column)
    PrintRect Source;             // the part of the page canvas the brick shows
    bool PageBreakAfter = false;  // a new page follows
};

// Receives each page's brick; a status other than Ok stops the cutting and is returned by it.
// The brick is valid only during the call.
using PageSink = std::function<Status(const Picture& brick, const PrintedPage& page)>;

// Cuts `picture` into pages as `layout` (made by LayoutPages for this picture) says: scales it by
// nearest-neighbour sampling, then, column by column and top to bottom, copies each page's
// rectangle of the white page canvas, stretched by nearest-neighbour sampling to the brick size,
// into a brick of the picture's format and hands it to `sink`. The canvas is never built: besides
// `picture` only the scaled picture (none at full size) and one brick exist. OutOfMemory when
// they cannot be had; InvalidArgument when the layout does not fit the picture.
Status CutPages(const Picture& picture, const PageLayout& layout, const PageSink& sink);

}  // namespace tz
