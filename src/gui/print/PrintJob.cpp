#include "gui/print/PrintJob.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "gui/common/WidgetHelpers.h"
#include "gui/print/PrintPages.h"

namespace tz {

bool RunQtPrintDialog(QPrinter& printer, int pageCount, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    // Copies are not the user's to choose; orientation and margins, which the dialog's printer
    // properties offer, are set again by PrintPages whatever was chosen there.
    for (QWidget* copies : dialog.findChildren<QWidget*>(QStringLiteral("copies")))
        copies->setEnabled(false);
    return dialog.exec() == QDialog::Accepted;
}

Status PrintChosen(const PrintSource& source, const PrintChoice& choice,
                   const AskPrinter& askPrinter, FrontEnd& frontEnd, QWidget* window) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(kPrintJobTitle));
    printer.setPageOrientation(choice.Options.Orientation == PageOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    if (!askPrinter || !askPrinter(printer, PageCount(choice.Options)))
        return Status::Error(ErrorKind::Cancelled, "the print dialog was cancelled");
    const WaitCursor wait;
    // The job lets messages run between bands: the window paints but stays still meanwhile.
    if (window) window->setEnabled(false);
    const Status status = PrintPages(source, choice.Options, choice.Metrics, printer, frontEnd);
    if (window) window->setEnabled(true);
    return status;
}

}  // namespace tz
