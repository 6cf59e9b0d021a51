// The main window's "Print mosaic" command.
#include "app/gui/MainProgram.h"
#include "print/gui/PrintOptions.h"

namespace tz {

// Opens the print options window for the finished mosaic; with no mosaic yet, or in Xtra large
// mode, nothing happens. Choosing it again while the window is open prepares it anew.
void TForm1::PrintMosaic() {
    if (!work_.MosaicReady || work_.XtraLargeOn || !form4_) return;
    form4_->FormInitiate(work_.OutputPicture);
    form4_->ShowCentredOn(this);
}

}  // namespace tz
