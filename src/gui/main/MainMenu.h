#pragma once

#include <QObject>

#include "help/AboutWindow.h"

class QAction;
class QMainWindow;
class QMenu;

namespace tz {

// The main window's menu: captions come from the language file, the shortcuts are fixed. Each
// item reports its choice through a signal.
class MainMenu : public QObject {
    Q_OBJECT

  public:
    // Builds the menu into `window`'s menu bar.
    explicit MainMenu(QMainWindow* window);

    // The current language's captions.
    void ApplyTexts();
    // Checks On or Off of a mode menu, without a signal.
    void ShowAutoTessarize(bool on);
    void ShowXtraLarge(bool on);
    void SetPrintEnabled(bool enabled);

  signals:
    void LoadPictureChosen();
    void LoadProjectChosen();
    void SaveMosaicChosen();
    void SaveProjectChosen();
    void PrintChosen();
    void ExportPosterChosen();
    void ExitChosen();
    void LoadLibraryChosen();
    void NewLibraryChosen();
    void AutoTessarizeChosen(bool on);
    void XtraLargeChosen(bool on);
    void ToolboxChosen();
    void HelpChosen(HelpDocument document);
    void AboutChosen();
    void UpdateChosen();
    void QuestionChosen();

  private:
    void BuildFileMenu(QMenu* menu);
    void BuildToolsMenu(QMainWindow* window, QMenu* menu);
    void ConnectItems();

    QMenu* fileMenu_ = nullptr;
    QMenu* libraryMenu_ = nullptr;
    QMenu* autoTessarizeMenu_ = nullptr;
    QMenu* xtraLargeMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* loadPictureItem_ = nullptr;
    QAction* loadProjectItem_ = nullptr;
    QAction* saveMosaicItem_ = nullptr;
    QAction* saveProjectItem_ = nullptr;
    QAction* printItem_ = nullptr;
    QAction* exportPosterItem_ = nullptr;
    QAction* exitItem_ = nullptr;
    QAction* loadLibraryItem_ = nullptr;
    QAction* newLibraryItem_ = nullptr;
    QAction* autoTessarizeOnItem_ = nullptr;
    QAction* autoTessarizeOffItem_ = nullptr;
    QAction* xtraLargeOnItem_ = nullptr;
    QAction* xtraLargeOffItem_ = nullptr;
    QAction* toolboxItem_ = nullptr;
    QAction* chmHelpItem_ = nullptr;
    QAction* pdfHelpItem_ = nullptr;
    QAction* aboutItem_ = nullptr;
    QAction* updateItem_ = nullptr;
    QAction* questionItem_ = nullptr;
};

}  // namespace tz
