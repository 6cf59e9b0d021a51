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
#include "lang/NoticeText.h"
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
    } else {
        // Refused without a picture: the menu stays at Off.
        menu_->ShowAutoTessarize(outcome.Activated);
        if (outcome.Activated) ShowSelfMosaicCut(outcome);
    }
    ShowOutcome(*work_.Front, outcome.Result);
}

void MainWindow::ShowSelfMosaicCut(const AutoTessarizeOutcome& outcome) {
    creation_->ShowTileSizeWarning(false);
    if (outcome.Cut) preparation_->ShowLibraryName(FromUtf8(outcome.LibraryLabel), ScaleSize(120));
}

}  // namespace tz
