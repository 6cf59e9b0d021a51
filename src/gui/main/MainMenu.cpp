// The main window's menu: captions come from the language file, the shortcuts are fixed.
#include <QActionGroup>
#include <QMenuBar>

#include "gui/common/WidgetHelpers.h"
#include "gui/main/MainWindow.h"

namespace tz {
namespace {

QAction* AddItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(QString::fromLatin1(name));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

// The On / Off pair of a mode menu: radio items, Off checked at start.
void AddOnOff(QMenu* menu, const char* onName, const char* offName, const QKeySequence& onKey,
              QAction*& on, QAction*& off) {
    auto* group = new QActionGroup(menu);
    on = AddItem(menu, onName, onKey);
    off = AddItem(menu, offName);
    for (QAction* action : {on, off}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    off->setChecked(true);
}

}  // namespace

void MainWindow::BuildMenu() {
    QMenuBar* bar = menuBar();
    file1_ = Named(bar->addMenu("File"), "File1");
    readsource1_ = AddItem(file1_, "Readsource1", QKeySequence(Qt::CTRL | Qt::Key_O));
    loadproject1_ = AddItem(file1_, "Loadproject1");
    file1_->addSeparator();
    savemosaic1_ = AddItem(file1_, "Savemosaic1", QKeySequence(Qt::CTRL | Qt::Key_S));
    saveproject1_ = AddItem(file1_, "Saveproject1");
    file1_->addSeparator();
    printmosaic1_ = AddItem(file1_, "Printmosaic1", QKeySequence(Qt::CTRL | Qt::Key_P));
    file1_->addSeparator();
    exit1_ = AddItem(file1_, "Exit1");

    library1_ = Named(bar->addMenu("Library"), "Library1");
    loadlibrary1_ = AddItem(library1_, "Loadlibrary1", QKeySequence(Qt::CTRL | Qt::Key_L));
    newlibrary1_ = AddItem(library1_, "Newlibrary1");

    autoTessarize1_ = Named(bar->addMenu("AutoTessarize"), "AutoTessarize1");
    AddOnOff(autoTessarize1_, "On1", "Off1", QKeySequence(Qt::ALT | Qt::Key_M), on1_, off1_);

    xtralarge1_ = Named(bar->addMenu("Xtra large"), "Xtralarge1");
    AddOnOff(xtralarge1_, "On2", "Off2", QKeySequence(Qt::ALT | Qt::Key_X), on2_, off2_);

    tools1_ = Named(bar->addMenu("Tools"), "ools1");
    toolBox1_ = AddItem(tools1_, "ToolBox1", QKeySequence(Qt::CTRL | Qt::Key_T));
    // Ctrl+T also hides the toolbox while it has the focus.
    toolBox1_->setShortcutContext(Qt::ApplicationShortcut);
    help1_ = Named(tools1_->addMenu("Help"), "Help1");
    // F1 opens the guide: the submenu's own item is added to the window so its key works.
    help1_->menuAction()->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(help1_->menuAction());
    chmHelp1_ = AddItem(help1_, "CHMHelp1");
    pdfHelp1_ = AddItem(help1_, "PDFHelp1");
    aboutus1_ = AddItem(tools1_, "Aboutus1");
    updateBtn_ = AddItem(tools1_, "UpdateBtn");

    questionBtn_ = bar->addAction("?");
    questionBtn_->setObjectName("QuestionBtn");
}

}  // namespace tz
