// The main window's side of the new-library window: the "New library" menu item, the help marks
// of its groups, the build of what the window chose with the main window held still, and the
// library label and the tile-size bar after it.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>

#include "gui/common/WidgetHelpers.h"
#include "gui/help/GroupBoxHelp.h"
#include "gui/help/InformationWindow.h"
#include "gui/library/NewLibraryWindow.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainWindow.h"
#include "help/ShowInformation.h"
#include "lang/NoticeText.h"

namespace tz {

void MainWindow::ConnectNewLibraryWindow() {
    connect(menu_, &MainMenu::NewLibraryChosen, this, &MainWindow::MakeNewLibrary);
    for (QGroupBox* group : newLibraryWindow_->HelpGroups())
        AttachGroupHelp(group, [this](QGroupBox* clicked) {
            informationWindow_->ShowForGroup(HelpWindow::NewLibrary, clicked);
        });
    connect(newLibraryWindow_, &NewLibraryWindow::BuildRequested, this,
            &MainWindow::BuildNewLibrary);
}

void MainWindow::MakeNewLibrary() {
    work_.BuilderContinue = true;
    newLibraryWindow_->ToggleShown(this);
}

void MainWindow::BuildNewLibrary(const NewLibraryChoice& choice) {
    // A build writes to the workspace's library name at its end, so nothing of the main window
    // may load another library (or start anything else) meanwhile; its status bar stays live.
    centralWidget()->setEnabled(false);
    menuBar()->setEnabled(false);
    LibraryBuilder builder = choice.Builder;  // the build keeps the library it replaces in it
    Status built = Status::Ok();
    {
        const WaitCursor wait;
        // A built library is analysed like one that is opened: labels and colour match follow.
        built = NewLibrary(work_, builder, choice.Name, LibraryAnalysisHooks());
    }
    centralWidget()->setEnabled(true);
    menuBar()->setEnabled(true);
    ShowNotices(*work_.Front, built);
    // Without a name or enough pictures, or with a name that cannot be a file name, nothing was
    // built and the window stays.
    if (built.kind() == ErrorKind::InvalidArgument) return;
    ShowLibrary();
    UpdateLabels();
    newLibraryWindow_->hide();
}

void MainWindow::ShowLibrary() {
    ApplyLibrary();
    creation_->SetBarPosition(CreationBar::TileSize, work_.SizeBar.Position);
}

}  // namespace tz
