#pragma once

#include <functional>

#include "base/FrontEnd.h"
#include "base/Status.h"
#include "print/PreviewLayout.h"
#include "print/PrintOptions.h"
#include "print/PrintSource.h"

class QPrinter;
class QWidget;

namespace tz {

// What the user chose in the print options window: the options and the preview's measurements,
// from which the pages are laid out.
struct PrintChoice {
    PrintOptions Options;
    PreviewMetrics Metrics;
};

// Asks the user for the printer and the pages of a job of `pageCount` pages, on `printer` (title
// and orientation set); false when the user cancels.
using AskPrinter = std::function<bool(QPrinter& printer, int pageCount)>;

// Qt's print dialog over `parent`: the page range counts the poster's pages in print order;
// copies are not offered.
bool RunQtPrintDialog(QPrinter& printer, int pageCount, QWidget* parent);

// Prints the picture of `source` as chosen: asks for the printer with `askPrinter`, then prints
// the pages (PrintPages, progress on `frontEnd`) with the wait cursor, `window` held still
// meanwhile.
// Cancelled when the user cancels the printer dialog; a failure of the job comes back as the
// status.
Status PrintChosen(const PrintSource& source, const PrintChoice& choice,
                   const AskPrinter& askPrinter, FrontEnd& frontEnd, QWidget* window);

}  // namespace tz
