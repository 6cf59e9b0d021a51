#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <string>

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

// What the user chose in the new-library window: the pictures found in the chosen folder, with
// the tile size, options and JPEG quality of the library as the builder takes them, and the
// library's name.
struct NewLibraryChoice {
    LibraryBuilder Builder;
    std::string Name;
};

// The new-library window: the user picks a folder, a tile size, a name and a JPEG quality; OK
// hands the choice to the caller, which builds the library and hides the window once something
// was built. Created once with the program and only shown and hidden, so the picture list, the
// name and all choices survive until the next folder selection. While a folder is searched or a
// library is built, the window stays live, but a second OK and another folder selection are
// blocked.
class NewLibraryWindow : public QWidget {
    Q_OBJECT

  public:
    // `work` gives the pictures folder and the flag that Cancel clears to stop a search or build.
    explicit NewLibraryWindow(Workspace& work, QWidget* parent = nullptr);

    // Shows the window centred on `owner` when it is hidden, brings it to the front when it is
    // shown behind another window, and hides it when it is the active window.
    void ToggleShown(const QWidget* owner);
    // Interface texts on every caption of the window.
    void ApplyWindowTexts();
    // The manual tile-size field takes the face colour of the visual style.
    void PaintManualSizeField(QColor face);

    // OK: takes the options of the boxes and hands the choice to the caller (BuildRequested);
    // ignored while a search or a build runs.
    void OkClicked();

    const LibraryBuilder& Builder() const { return builder_; }
    // Whether a folder search or a build is running.
    bool Busy() const { return busy_; }
    // The three groups whose caption strips open the help and information window.
    std::array<QGroupBox*, 3> HelpGroups() const {
        return {folderGroup_, tileSizeGroup_, nameGroup_};
    }

  signals:
    // OK was clicked. The caller builds before it returns, letting messages run meanwhile; the
    // window counts as busy until then.
    void BuildRequested(const tz::NewLibraryChoice& choice);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    QGroupBox* BuildFolderGroup();
    QGroupBox* BuildTileSizeGroup();
    QGroupBox* BuildNameGroup();
    QLayout* BuildBottomRow();
    void ConnectControls();

    // Handlers of the controls.
    // Selects `path` in the tree (which searches it), when it is a folder.
    void ShowFolder(const QString& path);
    void FolderSelected(const QModelIndex& folder);  // search, then the name proposal
    void SearchSelectedFolder();                     // search again, without the name proposal
    void TakeSizeAndQuality();  // takes the tile size, shows the quality and the estimate
    void CancelClicked();       // stops a folder search and hides the window

    void SearchFolder(const QString& path);
    int ChosenTileSize() const;
    void SetBusy(bool busy);

    Workspace& work_;
    LibraryBuilder builder_;
    bool busy_ = false;

    QFileSystemModel* folderModel_ = nullptr;
    QGroupBox* folderGroup_ = nullptr;
    QTreeView* folderTree_ = nullptr;
    QComboBox* folderPlaces_ = nullptr;  // home, pictures, the file system, mounted media
    QLineEdit* folderEdit_ = nullptr;    // a folder typed or pasted
    QLabel* pictureCountLabel_ = nullptr;
    QCheckBox* includeSubfoldersBox_ = nullptr;
    QGroupBox* tileSizeGroup_ = nullptr;
    QRadioButton* manualSizeButton_ = nullptr;  // the size of the spin box
    QRadioButton* size60Button_ = nullptr;
    QRadioButton* size72Button_ = nullptr;
    QRadioButton* size96Button_ = nullptr;
    QSpinBox* manualSizeSpin_ = nullptr;
    QGroupBox* nameGroup_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLabel* qualityCaption_ = nullptr;  // "Quality"
    QScrollBar* qualityBar_ = nullptr;
    QLabel* qualityFigure_ = nullptr;
    QCheckBox* fastModeBox_ = nullptr;
    QCheckBox* whiteRimsBox_ = nullptr;
    QLabel* estimateLabel_ = nullptr;  // the size estimate
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace tz
