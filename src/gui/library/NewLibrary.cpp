// The new-library window's handlers: the folder search, the tile size and estimate, OK and
// Cancel. The core lets window messages run during a search and a build, so the handlers block
// each other's re-entry through `busy_`.
#include "gui/library/NewLibrary.h"

#include <QApplication>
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
#include "lang/Texts.h"
#include "library/SizeEstimate.h"

namespace tz {
namespace {

// The busy pointer for the lifetime of the guard.
class BusyPointer {
  public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

TForm2::TForm2(Workspace& work, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      work_(work) {
    setObjectName("Form2");
    setWindowTitle("New library");
    BuildControls();
    ConnectControls();
    ApplyWindowTexts();
}

void TForm2::ConnectControls() {
    // A selection, not the current item: the tree makes its first folder current when it gets
    // the focus, and that must not start a search.
    connect(shellTreeView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!selected.indexes().isEmpty()) ShellTreeViewChange(selected.indexes().first());
            });
    connect(cbInclude_, &QCheckBox::clicked, this, &TForm2::FindPictureFiles);
    connect(folderPlaces_, &QComboBox::activated, this,
            [this](int place) { ShowFolder(folderPlaces_->itemData(place).toString()); });
    connect(folderEdit_, &QLineEdit::returnPressed, this,
            [this] { ShowFolder(folderEdit_->text().trimmed()); });
    // The spin box alone does not change the tile size: it is taken at the next radio click.
    for (QRadioButton* button : {radioButton1_, radioButton2_, radioButton3_, radioButton4_})
        connect(button, &QRadioButton::clicked, this, &TForm2::QualityChange);
    connect(scrollBar1_, &QScrollBar::valueChanged, this, &TForm2::QualityChange);
    connect(libraryBtn_, &QPushButton::clicked, this, &TForm2::NewLibrary);
    connect(bitBtn1_, &QPushButton::clicked, this, &TForm2::CancelLib);
}

void TForm2::PaintManualSizeField(QColor face) {
    QPalette palette = manualSpin_->palette();
    palette.setColor(QPalette::Base, face);
    manualSpin_->setPalette(palette);
}

void TForm2::ToggleShown(const QWidget* owner) {
    const bool opening = isHidden();
    ToggleInFront(this);
    // Placed once shown, when the frame around it is known.
    if (opening && owner) CentreInsideScreen(this, *owner);
}

void TForm2::SetBusy(bool busy) {
    busy_ = busy;
    // Cancel stays live: it stops a search and hides the window.
    for (QWidget* control : std::initializer_list<QWidget*>{
             shellTreeView_, cbInclude_, libSizeGroup_, libNameGroup_, libraryBtn_})
        control->setEnabled(!busy);
}

void TForm2::SearchFolder(const QString& path) {
    SetBusy(true);
    {
        const BusyPointer pointer;
        ::tz::FindPictureFiles(work_, builder_, path.toStdString(), cbInclude_->isChecked());
    }
    SetBusy(false);
    label5_->setText(
        QString("%1: %2").arg(FromUtf8(InterfaceText(102))).arg(builder_.PictureCount));
    QualityChange();
}

void TForm2::ShowFolder(const QString& path) {
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isDir()) return;
    const QModelIndex index = folders_->index(folder.absoluteFilePath());
    shellTreeView_->scrollTo(index);
    shellTreeView_->setCurrentIndex(index);
}

void TForm2::ShellTreeViewChange(const QModelIndex& folder) {
    if (busy_ || !folder.isValid()) return;
    // The search lets the folder model take in new rows, which invalidates `folder`.
    const QString shownName = folders_->data(folder, Qt::DisplayRole).toString();
    folderEdit_->setText(folders_->filePath(folder));
    SearchFolder(folders_->filePath(folder));
    newLibEdit_->setText(QString("%1 %2").arg(shownName).arg(builder_.PictureCount));
}

void TForm2::FindPictureFiles() {
    const QModelIndexList selected = shellTreeView_->selectionModel()->selectedIndexes();
    if (busy_ || selected.isEmpty()) return;
    SearchFolder(folders_->filePath(selected.first()));
}

int TForm2::ChosenTileSize() const {
    if (radioButton1_->isChecked()) return manualSpin_->value();
    if (radioButton2_->isChecked()) return 60;
    if (radioButton4_->isChecked()) return 96;
    return 72;
}

void TForm2::QualityChange() {
    // A running build reads the tile size and the quality it started with.
    if (busy_) return;
    builder_.Quality = scrollBar1_->value();
    label7_->setText(QString::number(builder_.Quality));
    builder_.Options.TileSize = ChosenTileSize();
    label4_->setText(FromUtf8(
        SizeEstimateText(builder_.PictureCount, builder_.Options.TileSize, builder_.Quality)));
}

void TForm2::NewLibrary() {
    if (busy_) return;
    builder_.Options.FastMode = xqScan_->isChecked();
    builder_.Options.WhiteRims = checkBox2_->isChecked();
    SetBusy(true);
    if (BuildRunning) BuildRunning(true);
    Status built = Status::Ok();
    {
        const BusyPointer pointer;
        built = ::tz::NewLibrary(work_, builder_, newLibEdit_->text().toStdString(), LoadHooks);
    }
    if (BuildRunning) BuildRunning(false);
    SetBusy(false);
    // Without a name or enough pictures, or with a name that cannot be a file name, nothing was
    // built and the window stays.
    if (built.kind() == ErrorKind::InvalidArgument) return;
    if (LibraryChanged) LibraryChanged();
    hide();
}

void TForm2::CancelLib() {
    work_.BuilderContinue = false;
    work_.Front->PumpMessages();
    hide();
}

void TForm2::closeEvent(QCloseEvent* event) {
    // Closing by the title bar is a Cancel: a running folder search stops too.
    work_.BuilderContinue = false;
    QWidget::closeEvent(event);
}

}  // namespace tz
