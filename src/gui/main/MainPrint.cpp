// The main window's "Print mosaic" command.
#include "engine/CurrentMosaic.h"
#include "gui/main/MainWindow.h"
#include "gui/print/PrintOptions.h"
#include "lang/Texts.h"

namespace tz {

// Opens the print options window for the finished mosaic; with no mosaic of normal mode (the menu
// item is disabled then) the user is told so. Choosing it again while the window is open
// prepares it anew.
void MainWindow::PrintMosaic() {
    if (!form4_) return;
    if (!AvailableMosaicActions(work_).Print) {
        CurrentFrontEnd().ShowInformation(MessageText(Message::NoMosaic));
        return;
    }
    form4_->FormInitiate(work_.OutputPicture);
    form4_->ShowCentredOn(this);
}

}  // namespace tz
