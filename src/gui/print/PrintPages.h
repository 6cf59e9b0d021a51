#pragma once

#include "base/FrontEnd.h"
#include "base/Status.h"
#include "print/PreviewLayout.h"
#include "print/PrintOptions.h"
#include "print/PrintSource.h"

class QPrinter;

namespace tz {

// Prints the picture of `source` on `printer`, whose print dialog has run: one page, or a poster
// of PagesAcross x PagesDown pages, in print order (column by column), those of the dialog's page
// range only. Each page is drawn in bands as CutPages hands them over; the progress bar of
// `frontEnd` counts the bands' rows and pending messages run between bands, so the window keeps
// painting. The printer's orientation becomes the window's to read the page size (device pixels,
// the whole sheet: no margins, one copy), then the one PrinterOrientation chooses for the pages.
// A single page shows its brick fitted and centred; every page of a poster is labelled with its
// row and column in the margin below its brick (PlaceLabelledPage). A failure of the layout, the
// cutting or the printer stops the job (aborted once started) and comes back as the status; the
// progress bar is left empty.
Status PrintPages(const PrintSource& source, const PrintOptions& options,
                  const PreviewMetrics& metrics, QPrinter& printer, FrontEnd& frontEnd);

}  // namespace tz
