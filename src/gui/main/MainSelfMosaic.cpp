// The self-mosaic tool in the main window: menu AutoTessarize, On cuts the source picture into
// the tile library, Off loads the library file again.
#include <QAction>
#include <QLabel>

#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PreparationPanel.h"
#include "library/SelfMosaic.h"

namespace tz {

void MainWindow::ConnectSelfMosaic() {
    connect(menu_, &MainMenu::AutoTessarizeChosen, this, &MainWindow::AutoTessarizeClick);
}

void MainWindow::AutoTessarizeClick(bool on) {
    const AutoTessarizeOutcome outcome = AutoTessarize(work_, on, LibraryAnalysisHooks());
    if (!on) {
        menu_->ShowAutoTessarize(false);
        ApplyLibrary();
        return;
    }
    // Refused without a picture (the warning said why): the menu stays at Off.
    menu_->ShowAutoTessarize(outcome.Activated);
    if (!outcome.Activated) return;
    creation_->ShowTileSizeWarning(false);
    if (outcome.Cut) {
        preparation_->ShowLibraryName(FromUtf8(outcome.LibraryLabel), ScaleSize(120));
    } else if (outcome.Result.kind() != ErrorKind::TooLarge) {
        // Too many cells has been shown by the cut itself.
        work_.Front->ShowWarning(outcome.Result.message());
    }
}

}  // namespace tz
