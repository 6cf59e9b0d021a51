/*
 * Builds the main window's menu bar: five menus and a "?" item placed straight on the bar, with
 * every menu and item given an object name. Each item's triggered signal is turned into a MainMenu
 * signal. The constructor builds all menus first and calls ConnectItems last, because the
 * connection tables read the item pointers that the builders fill in. ApplyTexts swaps the
 * placeholder captions for the current language's texts, and each call overwrites them again. The
 * two mode menus each hold a checkable On/Off pair whose check marks ShowAutoTessarize and
 * ShowXtraLarge set from outside.
 */
#include "gui/main/MainMenu.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenuBar>

#include "gui/common/WidgetHelpers.h"
#include "gui/main/PanelParts.h"
#include "lang/Texts.h"

namespace tz {
namespace {

// The caption starts as the object name itself until ApplyTexts replaces it, and the default empty
// key sequence leaves the item without a shortcut.
QAction* AddItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(QString::fromLatin1(name));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

// The On / Off pair of a mode menu: radio items, Off checked at start.
void AddOnOff(QMenu* menu, const char* onName, const char* offName, const QKeySequence& onKey,
              QAction*& on, QAction*& off) {
    // The group is parented to the menu, so the menu owns it. A QActionGroup is exclusive by
    // default, so checking one item of the pair unchecks the other. Only the On item gets a key.
    auto* group = new QActionGroup(menu);
    on = AddItem(menu, onName, onKey);
    off = AddItem(menu, offName);
    for (QAction* action : {on, off}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // setChecked does not emit triggered, and no connection exists yet anyway, so the starting Off
    // state reports nothing.
    off->setChecked(true);
}

}  // namespace

// With the window as QObject parent, this object is deleted together with the window.
MainMenu::MainMenu(QMainWindow* window) : QObject(window) {
    QMenuBar* bar = window->menuBar();
    fileMenu_ = Named(bar->addMenu("File"), "File1");
    BuildFileMenu(fileMenu_);

    libraryMenu_ = Named(bar->addMenu("Library"), "Library1");
    loadLibraryItem_ = AddItem(libraryMenu_, "Loadlibrary1", QKeySequence(Qt::CTRL | Qt::Key_L));
    newLibraryItem_ = AddItem(libraryMenu_, "Newlibrary1");

    autoTessarizeMenu_ = Named(bar->addMenu("AutoTessarize"), "AutoTessarize1");
    AddOnOff(autoTessarizeMenu_, "On1", "Off1", QKeySequence(Qt::ALT | Qt::Key_M),
             autoTessarizeOnItem_, autoTessarizeOffItem_);

    xtraLargeMenu_ = Named(bar->addMenu("Xtra large"), "Xtralarge1");
    AddOnOff(xtraLargeMenu_, "On2", "Off2", QKeySequence(Qt::ALT | Qt::Key_X), xtraLargeOnItem_,
             xtraLargeOffItem_);

    toolsMenu_ = Named(bar->addMenu("Tools"), "ools1");
    BuildToolsMenu(window, toolsMenu_);

    // The "?" is an action on the bar itself, not a menu, and ApplyTexts leaves its caption alone.
    questionItem_ = bar->addAction("?");
    questionItem_->setObjectName("QuestionBtn");
    // Must run after all builders, since the tables in ConnectItems copy the item pointers they
    // set.
    ConnectItems();
}

void MainMenu::BuildFileMenu(QMenu* menu) {
    loadPictureItem_ = AddItem(menu, "Readsource1", QKeySequence(Qt::CTRL | Qt::Key_O));
    loadProjectItem_ = AddItem(menu, "Loadproject1");
    menu->addSeparator();
    saveMosaicItem_ = AddItem(menu, "Savemosaic1", QKeySequence(Qt::CTRL | Qt::Key_S));
    saveProjectItem_ = AddItem(menu, "Saveproject1");
    menu->addSeparator();
    printItem_ = AddItem(menu, "Printmosaic1", QKeySequence(Qt::CTRL | Qt::Key_P));
    exportPosterItem_ = AddItem(menu, "ExportPoster");
    menu->addSeparator();
    exitItem_ = AddItem(menu, "Exit1");
}

void MainMenu::BuildToolsMenu(QMainWindow* window, QMenu* menu) {
    toolboxItem_ = AddItem(menu, "ToolBox1", QKeySequence(Qt::CTRL | Qt::Key_T));
    // Ctrl+T also hides the toolbox while it has the focus.
    toolboxItem_->setShortcutContext(Qt::ApplicationShortcut);
    helpMenu_ = Named(menu->addMenu("Help"), "Help1");
    // F1 opens the guide: the submenu's own item is added to the window so its key works.
    helpMenu_->menuAction()->setShortcut(QKeySequence(Qt::Key_F1));
    window->addAction(helpMenu_->menuAction());
    chmHelpItem_ = AddItem(helpMenu_, "CHMHelp1");
    pdfHelpItem_ = AddItem(helpMenu_, "PDFHelp1");
    aboutItem_ = AddItem(menu, "Aboutus1");
    updateItem_ = AddItem(menu, "UpdateBtn");
}

void MainMenu::ConnectItems() {
    // Items without an argument are connected signal to signal. The triggered(bool) argument is
    // dropped, because the target signals take none.
    const std::pair<QAction*, void (MainMenu::*)()> plain[] = {
        {loadPictureItem_, &MainMenu::LoadPictureChosen},
        {loadProjectItem_, &MainMenu::LoadProjectChosen},
        {saveMosaicItem_, &MainMenu::SaveMosaicChosen},
        {saveProjectItem_, &MainMenu::SaveProjectChosen},
        {printItem_, &MainMenu::PrintChosen},
        {exportPosterItem_, &MainMenu::ExportPosterChosen},
        {exitItem_, &MainMenu::ExitChosen},
        {loadLibraryItem_, &MainMenu::LoadLibraryChosen},
        {newLibraryItem_, &MainMenu::NewLibraryChosen},
        {toolboxItem_, &MainMenu::ToolboxChosen},
        {aboutItem_, &MainMenu::AboutChosen},
        {updateItem_, &MainMenu::UpdateChosen},
        {questionItem_, &MainMenu::QuestionChosen}};
    for (const auto& [item, chosen] : plain)
        connect(item, &QAction::triggered, this, chosen);
    const std::pair<QAction*, bool> autoTessarize[] = {{autoTessarizeOnItem_, true},
                                                       {autoTessarizeOffItem_, false}};
    for (const auto& [item, on] : autoTessarize)
        connect(item, &QAction::triggered, this, [this, on = on] { emit AutoTessarizeChosen(on); });
    const std::pair<QAction*, bool> xtraLarge[] = {{xtraLargeOnItem_, true},
                                                   {xtraLargeOffItem_, false}};
    for (const auto& [item, on] : xtraLarge)
        connect(item, &QAction::triggered, this, [this, on = on] { emit XtraLargeChosen(on); });
    const std::pair<QAction*, HelpDocument> help[] = {{chmHelpItem_, HelpDocument::Chm},
                                                      {pdfHelpItem_, HelpDocument::Pdf},
                                                      {helpMenu_->menuAction(), HelpDocument::Chm}};
    for (const auto& [item, document] : help)
        connect(item, &QAction::triggered, this,
                [this, document = document] { emit HelpChosen(document); });
}

void MainMenu::ApplyTexts() {
    const std::pair<QMenu*, TextId> menus[] = {{fileMenu_, TextId::FileMenu},
                                               {libraryMenu_, TextId::Library},
                                               {autoTessarizeMenu_, TextId::AutoTessarize},
                                               {xtraLargeMenu_, TextId::XtraLarge},
                                               {toolsMenu_, TextId::ToolsMenu},
                                               {helpMenu_, TextId::Help}};
    for (const auto& [menu, n] : menus)
        menu->setTitle(WithMnemonic(Caption(n)));
    const std::pair<QAction*, TextId> items[] = {
        {loadPictureItem_, TextId::LoadPicture}, {loadProjectItem_, TextId::LoadProject},
        {saveMosaicItem_, TextId::SaveMosaic},   {saveProjectItem_, TextId::SaveProject},
        {printItem_, TextId::PrintMosaic},       {exitItem_, TextId::Exit},
        {loadLibraryItem_, TextId::LoadLibrary}, {newLibraryItem_, TextId::NewLibrary},
        {autoTessarizeOnItem_, TextId::On},      {autoTessarizeOffItem_, TextId::Off},
        {xtraLargeOnItem_, TextId::On},          {xtraLargeOffItem_, TextId::Off},
        {toolboxItem_, TextId::Toolbox},         {chmHelpItem_, TextId::ChmHelp},
        {pdfHelpItem_, TextId::PdfHelp},         {aboutItem_, TextId::AboutUs},
        {updateItem_, TextId::WebUpdates}};
    for (const auto& [item, n] : items)
        item->setText(WithMnemonic(Caption(n)));
    // The poster item takes its caption from the poster texts rather than from Caption, so it sits
    // outside the table.
    exportPosterItem_->setText(FromUtf8(PosterText(Poster::MenuItem)));
}

void MainMenu::ShowAutoTessarize(bool on) {
    (on ? autoTessarizeOnItem_ : autoTessarizeOffItem_)->setChecked(true);
}

void MainMenu::ShowXtraLarge(bool on) {
    (on ? xtraLargeOnItem_ : xtraLargeOffItem_)->setChecked(true);
}

void MainMenu::SetPrintEnabled(bool enabled) {
    // A disabled action also ignores its Ctrl+P shortcut, not just clicks.
    printItem_->setEnabled(enabled);
}

}  // namespace tz
