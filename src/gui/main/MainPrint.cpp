// The main window's "Print mosaic" command and the printing of what the print options window
// chose.
#include <optional>

#include "engine/CurrentMosaic.h"
#include "gui/main/MainWindow.h"
#include "gui/print/PrintOptionsDialog.h"
#include "lang/Texts.h"
#include "print/PrintedPicture.h"

namespace tz {

// Opens the print options window for the finished mosaic; with no mosaic of normal mode (the menu
// item is disabled then) the user is told so. Choosing it again while the window is open
// prepares it anew.
void MainWindow::PrintMosaic() {
    if (!printOptions_) return;
    if (!AvailableMosaicActions(work_).Print) {
        work_.Front->ShowInformation(MessageText(Message::NoMosaic));
        return;
    }
    printOptions_->PrepareFor(work_.OutputPicture);
    printOptions_->ShowCentredOn(this);
}

void MainWindow::PrintAsChosen(const PrintChoice& choice) {
    const std::optional<PrintSource> source = PrintedPicture(work_);
    const Status status =
        source ? PrintChosen(*source, choice, FileDialogs.Print, *work_.Front, this)
               : Status::Error(ErrorKind::InvalidArgument, "there is no picture to print");
    if (!status && status.kind() != ErrorKind::Cancelled)
        work_.Front->ShowWarning(MessageText(Message::PrintingFailed) + " " + status.message());
}

}  // namespace tz
