#pragma once

#include "base/FrontEnd.h"
#include "base/Picture.h"
#include "base/Status.h"
#include "print/PreviewLayout.h"
#include "print/PrintOptions.h"

class QPrinter;

namespace tz {

// Prints `picture` on `printer`, whose print dialog has run: one page, or a poster of
// PagesAcross x PagesDown pages, in print order (column by column), those of the dialog's page
// range only. The progress bar of `frontEnd` counts the pages and pending messages run between
// them. The printer's orientation becomes the window's to read the page size (device pixels, the
// whole sheet: no margins, one copy), then the one PrinterOrientation chooses for the pages; every
// page shows its brick fitted and centred. A failure of the layout, the cutting or the printer
// stops the job (aborted once started) and comes back as the status.
Status PrintPages(const Picture& picture, const PrintOptions& options,
                  const PreviewMetrics& metrics, QPrinter& printer, FrontEnd& frontEnd);

}  // namespace tz
