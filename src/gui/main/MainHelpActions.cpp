// The main window's help openers: the group help marks, the "?" item, the help documents, the
// about window and the web update.
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QUrl>

#include "gui/help/AboutWindow.h"
#include "gui/help/GroupBoxHelp.h"
#include "gui/help/HelpFiles.h"
#include "gui/help/InformationWindow.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PreparationPanel.h"
#include "gui/main/XtraLargePanel.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "gui/update/UpdateWindow.h"
#include "lang/Texts.h"
#include "update/UpdateAddress.h"

namespace tz {

// Help marks go on the four main groups and on the toolbox's groups. The clicked group is passed
// on so the information window can pick its help. toolbox_, informationWindow_ and updateWindow_
// are dereferenced without checks, so they must exist before this call.
void MainWindow::ConnectHelpActions() {
    for (QGroupBox* group :
         std::initializer_list<QGroupBox*>{preparation_, creation_, enhancement_, xtraLarge_})
        AttachGroupHelp(group, [this](QGroupBox* clicked) {
            // HelpWindow::Main against Tools below chooses which window's help the group belongs
            // to.
            informationWindow_->ShowForGroup(HelpWindow::Main, clicked);
        });
    for (QGroupBox* group : toolbox_->HelpGroups())
        AttachGroupHelp(group, [this](QGroupBox* clicked) {
            informationWindow_->ShowForGroup(HelpWindow::Tools, clicked);
        });
    connect(toolbox_, &ToolboxWindow::MatchHelpRequested, this,
            [this](const QWidget* anchor, const char* control) {
                // Forwards the anchor widget and the control name from the toolbox's signal.
                informationWindow_->ShowColourMatchTip(toolbox_, anchor, control);
            });
    connect(menu_, &MainMenu::QuestionChosen, this, &MainWindow::ShowQuestionTip);
    connect(menu_, &MainMenu::AboutChosen, this, &MainWindow::ShowAbout);
    connect(menu_, &MainMenu::UpdateChosen, this, &MainWindow::ShowWebUpdate);
    connect(menu_, &MainMenu::HelpChosen, this, &MainWindow::ShowHelp);
    // The update window can close the program through the normal exit command.
    connect(updateWindow_, &UpdateWindow::ExitRequested, this, &MainWindow::ExitClick);
}

void MainWindow::ShowQuestionTip() {
    informationWindow_->ShowQuestionTip(this);
}

void MainWindow::ShowAbout() {
    // Only the server from the update settings is used here.
    aboutWindow_->ShowAbout(ReadUpdateSettings(work_).Server, this);
}

void MainWindow::ShowWebUpdate() {
    updateWindow_->ShowWebUpdate(ReadUpdateSettings(work_), work_.DesktopFolder, this);
}

void MainWindow::ShowHelp(HelpDocument document) {
    const QString file = HelpFileToOpen(work_.ProgramFolder, document);
    // If the document will not open, the warning gives the message and the full path.
    if (!OpenExternally(QUrl::fromLocalFile(file)))
        work_.Front->ShowWarning(MessageText(Message::NothingOpens) + "\n" + file.toStdString());
}

}  // namespace tz
