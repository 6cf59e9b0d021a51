// The main window's help openers: the group help marks, the "?" item, the help documents, the
// about window and the web update.
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QUrl>

#include "gui/help/AboutForm.h"
#include "gui/help/GroupBoxHelp.h"
#include "gui/help/HelpFiles.h"
#include "gui/help/TipForm.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PreparationPanel.h"
#include "gui/main/XtraLargePanel.h"
#include "gui/toolbox/Tools.h"
#include "gui/update/UpdateForm.h"
#include "lang/Texts.h"
#include "update/UpdateAddress.h"

namespace tz {

void MainWindow::ConnectHelpActions() {
    for (QGroupBox* group :
         std::initializer_list<QGroupBox*>{preparation_, creation_, enhancement_, xtraLarge_})
        AttachGroupHelp(
            group, [this](QGroupBox* clicked) { form5_->ShowForGroup(HelpWindow::Main, clicked); });
    for (QGroupBox* group : form3_->HelpGroups())
        AttachGroupHelp(group, [this](QGroupBox* clicked) {
            form5_->ShowForGroup(HelpWindow::Tools, clicked);
        });
    connect(menu_, &MainMenu::QuestionChosen, this, &MainWindow::ShowQuestionTip);
    connect(menu_, &MainMenu::AboutChosen, this, &MainWindow::ShowAbout);
    connect(menu_, &MainMenu::UpdateChosen, this, &MainWindow::ShowWebUpdate);
    connect(menu_, &MainMenu::HelpChosen, this, &MainWindow::ShowHelp);
    form6_->OnExit = [this] { ExitClick(); };
}

void MainWindow::ShowQuestionTip() {
    form5_->ShowQuestionTip(this);
}

void MainWindow::ShowAbout() {
    form7_->ShowAbout(ReadUpdateSettings(work_).Server, this);
}

void MainWindow::ShowWebUpdate() {
    form6_->ShowWebUpdate(work_, this);
}

void MainWindow::ShowHelp(HelpDocument document) {
    const QString file = HelpFileToOpen(work_.ProgramFolder, document);
    if (!OpenExternally(QUrl::fromLocalFile(file)))
        CurrentFrontEnd().ShowWarning(MessageText(Message::NothingOpens) + "\n" +
                                      file.toStdString());
}

}  // namespace tz
