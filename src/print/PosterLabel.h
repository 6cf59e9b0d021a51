#pragma once

#include <string>

#include "print/PrintRect.h"

namespace tz {

// Where a poster page's brick and its label go on the page, in device pixels.
struct LabelledPage {
    PrintRect Picture;  // the brick, fitted with its proportions kept
    PrintRect Label;    // the label's text box; empty when the page has no room for one
};

// A poster page of pageWidth x pageHeight with a label of labelWidth x labelHeight (its text as
// measured) in the margin below the brick, one label height clear of the brick and of the page's
// bottom edge, centred across. The brick is placed as PlaceOnPage places it when that leaves
// room below it for the label; otherwise it is fitted into the page above a band of three label
// heights and centred there. A label wider than the page less a label height each side gets that
// width (the text is cut to fit). A label of no size, or a page too small for the band and for
// one pixel of the brick, gives no label and the brick as PlaceOnPage places it.
LabelledPage PlaceLabelledPage(int brickWidth, int brickHeight, int pageWidth, int pageHeight,
                               int labelWidth, int labelHeight);

// The label of the poster page in row `row` and column `column` (both from 1), in the current
// language: "Row 2, column 3".
std::string PosterPageLabel(int row, int column);

}  // namespace tz
