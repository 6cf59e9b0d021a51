#pragma once

#include <functional>

#include "base/Picture.h"
#include "base/Status.h"
#include "print/PageLayout.h"
#include "print/PrintRect.h"
#include "print/PrintSource.h"

namespace tz {

// One printed page as CutPages hands it over.
struct PrintedPage {
    int Column = 0;               // from 1, left to right
    int Row = 0;                  // from 1, top to bottom
    int Number = 0;               // from 1, in print order (column by column)
    PrintRect Source;             // the part of the page canvas the brick shows
    bool PageBreakAfter = false;  // a new page follows
};

// Receives a page's brick a band at a time, top to bottom: `band` holds the brick's rows from
// `top` on (BrickWidth wide, in the source's format). A status other than Ok stops the cutting and
// is returned by it. The band is valid only during the call.
using PageSink = std::function<Status(const Picture& band, int top, const PrintedPage& page)>;

// Cuts the picture of `source` into pages as `layout` (made by LayoutPages for a picture of its
// size) says. Column by column and top to bottom, each page's rectangle of the white page canvas,
// on which the picture scaled by nearest-neighbour sampling lies, is stretched by nearest-neighbour
// sampling to the brick size and handed to `sink` in bands of about a megabyte. Neither the canvas
// nor the scaled picture is ever built: each band is sampled straight from the parts of the
// source's rows that the page shows, and only one band exists. OutOfMemory when it cannot be had;
// InvalidArgument when the layout does not fit the source.
Status CutPages(const PrintSource& source, const PageLayout& layout, const PageSink& sink);

}  // namespace tz
