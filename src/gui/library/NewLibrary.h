#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>

#include "engine/TileAnalysis.h"
#include "library/LibraryBuilder.h"
#include "workspace/Workspace.h"

class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QModelIndex;
class QPushButton;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTreeView;

namespace tz {

// The new-library window: the user picks a folder, a tile size, a name and a JPEG quality, and OK
// builds the library from the folder's pictures (and loads it when the preference says so).
// Created once with the program and only shown and hidden, so the picture list, the name and all
// choices survive until the next folder selection. While a folder is searched or a library is
// built, the window stays live, but a second OK and another folder selection are blocked.
class TForm2 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm2(Workspace& work, QWidget* parent = nullptr);

    // Shows the window centred on `owner` when it is hidden, brings it to the front when it is
    // shown behind another window, and hides it when it is the active window.
    void ToggleShown(const QWidget* owner);
    // Interface texts on every caption of the window.
    void ApplyWindowTexts();
    // The manual tile-size field takes the face colour of the visual style.
    void PaintManualSizeField(QColor face);

    // Handlers of the controls.
    // Selects `path` in the tree (which searches it), when it is a folder.
    void ShowFolder(const QString& path);
    void ShellTreeViewChange(const QModelIndex& folder);  // search, then the name proposal
    void FindPictureFiles();  // search the selected folder again, without the name proposal
    void QualityChange();     // takes the tile size, shows the quality number and the estimate
    void NewLibrary();        // OK: build (and perhaps load) the library, then hide
    void CancelLib();         // stops a folder search and hides the window

    const LibraryBuilder& Builder() const { return builder_; }
    // Whether a folder search or a build is running.
    bool Busy() const { return busy_; }
    // The three groups whose caption strips open the help and information window.
    std::array<QGroupBox*, 3> HelpGroups() const {
        return {folderGroup_, libSizeGroup_, libNameGroup_};
    }

    // Set by the main window. `LoadHooks` go to the tile analysis of a build and load;
    // `LibraryChanged` runs after every OK that built (the main window's library label, bars and
    // colour match); `BuildRunning` is told when a build starts (true) and ends (false).
    AnalysisHooks LoadHooks;
    std::function<void()> LibraryChanged;
    std::function<void(bool)> BuildRunning;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    QGroupBox* BuildFolderGroup();
    QGroupBox* BuildLibSizeGroup();
    QGroupBox* BuildLibNameGroup();
    QLayout* BuildBottomRow();
    void ConnectControls();
    void SearchFolder(const QString& path);
    int ChosenTileSize() const;
    void SetBusy(bool busy);

    Workspace& work_;
    LibraryBuilder builder_;
    bool busy_ = false;

    QFileSystemModel* folders_ = nullptr;
    QGroupBox* folderGroup_ = nullptr;
    QTreeView* shellTreeView_ = nullptr;
    QComboBox* folderPlaces_ = nullptr;  // home, pictures, the file system, mounted media
    QLineEdit* folderEdit_ = nullptr;    // a folder typed or pasted
    QLabel* label5_ = nullptr;           // number of valid pictures
    QCheckBox* cbInclude_ = nullptr;
    QGroupBox* libSizeGroup_ = nullptr;
    QRadioButton* radioButton1_ = nullptr;  // manual size from the spin box
    QRadioButton* radioButton2_ = nullptr;  // 60
    QRadioButton* radioButton3_ = nullptr;  // 72
    QRadioButton* radioButton4_ = nullptr;  // 96
    QSpinBox* manualSpin_ = nullptr;
    QGroupBox* libNameGroup_ = nullptr;
    QLineEdit* newLibEdit_ = nullptr;
    QLabel* label6_ = nullptr;  // "Quality"
    QScrollBar* scrollBar1_ = nullptr;
    QLabel* label7_ = nullptr;  // the quality number
    QCheckBox* xqScan_ = nullptr;
    QCheckBox* checkBox2_ = nullptr;
    QLabel* label4_ = nullptr;  // the size estimate
    QPushButton* libraryBtn_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
};

}  // namespace tz
