// The main window's side of the new-library window: the "New library" menu item, the help marks
// of its groups, the library label and the tile-size bar after a build, and the main window held
// still while a build runs.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>

#include "gui/common/WidgetHelpers.h"
#include "gui/help/GroupBoxHelp.h"
#include "gui/help/TipForm.h"
#include "gui/library/NewLibrary.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainWindow.h"
#include "help/ShowInformation.h"
#include "lang/Texts.h"

namespace tz {

void MainWindow::ConnectNewLibraryWindow() {
    connect(menu_, &MainMenu::NewLibraryChosen, this, &MainWindow::MakeNewLibrary);
    for (QGroupBox* group : form2_->HelpGroups())
        AttachGroupHelp(group, [this](QGroupBox* clicked) {
            form5_->ShowForGroup(HelpWindow::NewLibrary, clicked);
        });
    // A built library is analysed like one that is opened: labels and colour match follow.
    form2_->LoadHooks = LibraryAnalysisHooks();
    form2_->LibraryChanged = [this] {
        ShowLibrary();
        UpdateLabels();
    };
    // A build writes to the workspace's library name at its end, so nothing of the main window
    // may load another library (or start anything else) meanwhile; its status bar stays live.
    form2_->BuildRunning = [this](bool running) {
        centralWidget()->setEnabled(!running);
        menuBar()->setEnabled(!running);
    };
}

void MainWindow::MakeNewLibrary() {
    work_.BuilderContinue = true;
    form2_->ToggleShown(this);
}

void MainWindow::ShowLibrary() {
    ApplyLibrary();
    creation_->SetBarPosition(CreationBar::TileSize, work_.SizeBar.Position);
}

}  // namespace tz
