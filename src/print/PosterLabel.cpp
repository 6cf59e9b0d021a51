/*
 * Places a poster page's brick and its row-and-column label on the printed page, and builds the
 * label's text from the language's messages. Placement first tries PlaceOnPage and refits the
 * brick only when the label would not fit below it.
 */
#include "print/PosterLabel.h"

#include <algorithm>

#include "lang/Texts.h"
#include "print/PageLayout.h"

namespace tz {

LabelledPage PlaceLabelledPage(int brickWidth, int brickHeight, int pageWidth, int pageHeight,
                               int labelWidth, int labelHeight) {
    LabelledPage page{PlaceOnPage(brickWidth, brickHeight, pageWidth, pageHeight), {}};
    // Example: label height 40 gives a band of 120. On a 6000-high page the brick is refitted into
    // 5880 rows only when its bottom lies below 5880.
    const int band = 3 * labelHeight;
    const int room = pageWidth - 2 * labelHeight;
    // Returns early with an empty Label and the brick as PlaceOnPage placed it.
    if (labelWidth < 1 || labelHeight < 1 || pageHeight - band < 1 || room < 1) return page;
    if (pageHeight - page.Picture.Bottom < band)
        page.Picture = PlaceOnPage(brickWidth, brickHeight, pageWidth, pageHeight - band);
    const int width = std::min(labelWidth, room);
    page.Label.Left = (pageWidth - width) / 2;
    page.Label.Right = page.Label.Left + width;
    // One label height below the brick. The band check above keeps the label one height clear of
    // the page's bottom edge.
    page.Label.Top = page.Picture.Bottom + labelHeight;
    page.Label.Bottom = page.Label.Top + labelHeight;
    return page;
}

std::string PosterPageLabel(int row, int column) {
    return MessageText(Message::PosterPageRow) + " " + std::to_string(row) + ", " +
           MessageText(Message::PosterPageColumn) + " " + std::to_string(column);
}

}  // namespace tz
