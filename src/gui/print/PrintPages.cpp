#include "gui/print/PrintPages.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "base/FrontEnd.h"
#include "gui/common/PictureImage.h"
#include "print/CutPages.h"
#include "print/PageLayout.h"

namespace tz {
namespace {

QPageLayout::Orientation ToQt(PageOrientation orientation) {
    return orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
}

// Copies, orientation and margins are the program's choice, whatever the dialog offered.
void ImposeSettings(QPrinter& printer, PageOrientation orientation) {
    printer.setCopyCount(1);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setPageOrientation(ToQt(orientation));
}

// Whether page `number` (from 1, in print order) is one the print dialog asked for.
bool InPrintRange(const QPrinter& printer, int number) {
    if (printer.printRange() != QPrinter::PageRange) return true;
    return number >= printer.fromPage() && (printer.toPage() == 0 || number <= printer.toPage());
}

Status PrintAllPages(const Picture& picture, const PageLayout& layout, QPrinter& printer,
                     QPainter& painter, FrontEnd& frontEnd) {
    // The page size in the orientation the pages come out in.
    const int pageWidth = printer.width();
    const int pageHeight = printer.height();
    frontEnd.SetProgressMaximum(int64_t{layout.PagesAcross} * layout.PagesDown);
    bool first = true;
    const Status status =
        CutPages(picture, layout, [&](const Picture& brick, const PrintedPage& page) {
            // The window shows how far the job is and keeps painting.
            frontEnd.SetProgress(page.Number);
            frontEnd.PumpMessages();
            if (!InPrintRange(printer, page.Number)) return Status::Ok();
            if (!first && !printer.newPage())
                return Status::Error(ErrorKind::WriteFailed, "the printer refused a new page");
            first = false;
            const PrintRect place =
                PlaceOnPage(brick.Width(), brick.Height(), pageWidth, pageHeight);
            painter.drawImage(QRect(place.Left, place.Top, place.Width(), place.Height()),
                              PictureImage(brick));
            return Status::Ok();
        });
    frontEnd.SetProgress(0);
    return status;
}

}  // namespace

Status PrintPages(const Picture& picture, const PrintOptions& options,
                  const PreviewMetrics& metrics, QPrinter& printer, FrontEnd& frontEnd) {
    ImposeSettings(printer, options.Orientation);
    PageLayout layout;
    if (Status status = LayoutPages(picture.Width(), picture.Height(), printer.width(),
                                    printer.height(), options, metrics.PreviewBaseScale, layout);
        !status)
        return status;
    printer.setPageOrientation(
        ToQt(PrinterOrientation(options, metrics.PreviewMaxWidth, metrics.PreviewMaxHeight)));

    QPainter painter;
    if (!painter.begin(&printer))
        return Status::Error(ErrorKind::WriteFailed, "the printer could not start the print job");
    const Status status = PrintAllPages(picture, layout, printer, painter, frontEnd);
    if (!status) printer.abort();
    painter.end();
    return status;
}

}  // namespace tz
