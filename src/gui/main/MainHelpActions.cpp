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
#include "gui/main/MainProgram.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "gui/update/UpdateWindow.h"
#include "lang/Texts.h"
#include "update/UpdateAddress.h"

namespace tz {

void TForm1::ConnectHelpActions() {
    for (QGroupBox* group : {prepGroup_, createGroup_, enhanceGroup_, autoGroup_})
        AttachGroupHelp(group, [this](QGroupBox* clicked) {
            informationWindow_->ShowForGroup(HelpWindow::Main, clicked);
        });
    for (QGroupBox* group : toolbox_->HelpGroups())
        AttachGroupHelp(group, [this](QGroupBox* clicked) {
            informationWindow_->ShowForGroup(HelpWindow::Tools, clicked);
        });
    connect(toolbox_, &ToolboxWindow::MatchHelpRequested, this,
            [this](const QWidget* anchor, const char* control) {
                informationWindow_->ShowColourMatchTip(toolbox_, anchor, control);
            });
    connect(questionBtn_, &QAction::triggered, this, &TForm1::ShowQuestionTip);
    connect(aboutus1_, &QAction::triggered, this, &TForm1::ShowAbout);
    connect(updateBtn_, &QAction::triggered, this, &TForm1::ShowWebUpdate);
    connect(chmHelp1_, &QAction::triggered, this, [this] { ShowHelp(HelpDocument::Chm); });
    connect(pdfHelp1_, &QAction::triggered, this, [this] { ShowHelp(HelpDocument::Pdf); });
    connect(help1_->menuAction(), &QAction::triggered, this,
            [this] { ShowHelp(HelpDocument::Chm); });
    connect(updateWindow_, &UpdateWindow::ExitRequested, this, &TForm1::ExitClick);
}

void TForm1::ShowQuestionTip() {
    informationWindow_->ShowQuestionTip(this);
}

void TForm1::ShowAbout() {
    aboutWindow_->ShowAbout(ReadUpdateSettings(work_).Server, this);
}

void TForm1::ShowWebUpdate() {
    updateWindow_->ShowWebUpdate(ReadUpdateSettings(work_), work_.DesktopFolder, this);
}

void TForm1::ShowHelp(HelpDocument document) {
    const QString file = HelpFileToOpen(work_.ProgramFolder, document);
    if (!OpenExternally(QUrl::fromLocalFile(file)))
        work_.Front->ShowWarning(MessageText(Message::NothingOpens) + "\n" + file.toStdString());
}

}  // namespace tz
