// The new-library window's handlers: the folder search, the tile size and estimate, OK and
// Cancel. The core lets window messages run during a search and the caller's build, so the
// handlers block each other's re-entry through `busy_`.
#include "gui/library/NewLibraryWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeView>

#include "base/FrontEnd.h"
#include "gui/common/WidgetHelpers.h"
#include "lang/NoticeText.h"
#include "library/SizeEstimate.h"

namespace tz {

NewLibraryWindow::NewLibraryWindow(Workspace& work, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      work_(work) {
    setObjectName("Form2");
    setWindowTitle("New library");
    BuildControls();
    ConnectControls();
    ApplyWindowTexts();
}

void NewLibraryWindow::ConnectControls() {
    // A selection, not the current item: the tree makes its first folder current when it gets
    // the focus, and that must not start a search.
    connect(folderTree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!selected.indexes().isEmpty()) FolderSelected(selected.indexes().first());
            });
    connect(includeSubfoldersBox_, &QCheckBox::clicked, this,
            &NewLibraryWindow::SearchSelectedFolder);
    connect(folderPlaces_, &QComboBox::activated, this,
            [this](int place) { ShowFolder(folderPlaces_->itemData(place).toString()); });
    connect(folderEdit_, &QLineEdit::returnPressed, this,
            [this] { ShowFolder(folderEdit_->text().trimmed()); });
    // The spin box alone does not change the tile size: it is taken at the next radio click or
    // move of the quality bar.
    for (QRadioButton* button : {manualSizeButton_, size60Button_, size72Button_, size96Button_})
        connect(button, &QRadioButton::clicked, this, &NewLibraryWindow::TakeSizeAndQuality);
    connect(qualityBar_, &QScrollBar::valueChanged, this, &NewLibraryWindow::TakeSizeAndQuality);
    connect(okButton_, &QPushButton::clicked, this, &NewLibraryWindow::OkClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &NewLibraryWindow::CancelClicked);
}

void NewLibraryWindow::PaintManualSizeField(QColor face) {
    QPalette palette = manualSizeSpin_->palette();
    palette.setColor(QPalette::Base, face);
    manualSizeSpin_->setPalette(palette);
}

void NewLibraryWindow::ToggleShown(const QWidget* owner) {
    const bool opening = isHidden();
    ToggleInFront(this);
    // Placed once shown, when the frame around it is known.
    if (opening && owner) CentreInsideScreen(this, *owner);
}

void NewLibraryWindow::SetBusy(bool busy) {
    busy_ = busy;
    // Cancel stays live: it stops a search and hides the window.
    for (QWidget* control : std::initializer_list<QWidget*>{folderTree_, includeSubfoldersBox_,
                                                            tileSizeGroup_, nameGroup_, okButton_})
        control->setEnabled(!busy);
}

void NewLibraryWindow::SearchFolder(const QString& path) {
    SetBusy(true);
    Status found;
    {
        const WaitCursor wait;
        found = ::tz::FindPictureFiles(work_, builder_, path.toStdString(),
                                       includeSubfoldersBox_->isChecked());
    }
    SetBusy(false);
    ShowNotices(*work_.Front, found);
    pictureCountLabel_->setText(QString("%1: %2")
                                    .arg(FromUtf8(InterfaceText(TextId::ValidPictures)))
                                    .arg(builder_.PictureCount));
    TakeSizeAndQuality();
}

void NewLibraryWindow::ShowFolder(const QString& path) {
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isDir()) return;
    const QModelIndex index = folderModel_->index(folder.absoluteFilePath());
    folderTree_->scrollTo(index);
    folderTree_->setCurrentIndex(index);
}

void NewLibraryWindow::FolderSelected(const QModelIndex& folder) {
    if (busy_ || !folder.isValid()) return;
    // The search lets the folder model take in new rows, which invalidates `folder`.
    const QString shownName = folderModel_->data(folder, Qt::DisplayRole).toString();
    folderEdit_->setText(folderModel_->filePath(folder));
    SearchFolder(folderModel_->filePath(folder));
    nameEdit_->setText(QString("%1 %2").arg(shownName).arg(builder_.PictureCount));
}

void NewLibraryWindow::SearchSelectedFolder() {
    const QModelIndexList selected = folderTree_->selectionModel()->selectedIndexes();
    if (busy_ || selected.isEmpty()) return;
    SearchFolder(folderModel_->filePath(selected.first()));
}

int NewLibraryWindow::ChosenTileSize() const {
    if (manualSizeButton_->isChecked()) return manualSizeSpin_->value();
    if (size60Button_->isChecked()) return 60;
    if (size96Button_->isChecked()) return 96;
    return 72;
}

void NewLibraryWindow::TakeSizeAndQuality() {
    // A running search shows the figures at its end.
    if (busy_) return;
    builder_.Quality = qualityBar_->value();
    qualityFigure_->setText(QString::number(builder_.Quality));
    builder_.Options.TileSize = ChosenTileSize();
    estimateLabel_->setText(FromUtf8(
        SizeEstimateText(builder_.PictureCount, builder_.Options.TileSize, builder_.Quality)));
}

void NewLibraryWindow::OkClicked() {
    if (busy_) return;
    builder_.Options.FastMode = fastModeBox_->isChecked();
    builder_.Options.WhiteRims = whiteRimsBox_->isChecked();
    SetBusy(true);
    emit BuildRequested({builder_, nameEdit_->text().toStdString()});
    SetBusy(false);
}

void NewLibraryWindow::CancelClicked() {
    work_.BuilderContinue = false;
    work_.Front->PumpMessages();
    hide();
}

void NewLibraryWindow::closeEvent(QCloseEvent* event) {
    // Closing by the title bar is a Cancel: a running folder search stops too.
    work_.BuilderContinue = false;
    QWidget::closeEvent(event);
}

}  // namespace tz
