// The new-library window's controls: the folder tree on the left, the size and the name groups
// on the right, the estimate and the buttons along the bottom.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/library/FolderPlaces.h"
#include "gui/library/NewLibraryWindow.h"
#include "lang/Captions.h"
#include "lang/Texts.h"

namespace tz {
namespace {

// The manual size starts at 96, the largest fixed size, and goes up to 256; the arrows move it by
// 8 from its current value, so sixteen clicks take the default 128 to 256, while a typed size
// between steps, such as 100, is still accepted.
constexpr int kManualMinimum = 96;
constexpr int kManualMaximum = 256;
constexpr int kManualStep = 8;
constexpr int kManualDefault = 128;

QString Text(TextId n) {
    return FromUtf8(InterfaceText(n));
}

QString Padded(TextId n) {
    return FromUtf8(PadCaption(InterfaceText(n)));
}

}  // namespace

// Builds every widget and sets the member pointers that ConnectControls and ApplyWindowTexts use,
// so the constructor must call it before both.
void NewLibraryWindow::BuildControls() {
    auto* right = new QVBoxLayout;
    right->setSpacing(ScaleSize(8));
    right->addWidget(BuildTileSizeGroup());
    right->addWidget(BuildNameGroup(), 1);  // the two columns end at the same height

    auto* groups = new QHBoxLayout;
    groups->setSpacing(ScaleSize(10));
    // The folder group takes all spare width; the right column stays at the width its groups need.
    groups->addWidget(BuildFolderGroup(), 1);
    groups->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ScaleSize(10), ScaleSize(10), ScaleSize(10), ScaleSize(10));
    layout->setSpacing(ScaleSize(10));
    // Spare height goes to the groups, and the estimate and buttons keep their natural height at
    // the bottom.
    layout->addLayout(groups, 1);
    layout->addLayout(BuildBottomRow());
    // Starting size only; the layouts enlarge the window if their minimum widths need more.
    resize(ScaleSize(620), ScaleSize(440));
}

QGroupBox* NewLibraryWindow::BuildFolderGroup() {
    folderGroup_ = Named(new QGroupBox, "FolderGroup");
    // The usual places to start from, and a field to type or paste any folder.
    folderPlaces_ = Named(new QComboBox, "FolderPlaces");
    // Each entry shows Name and carries Path as item data, which the activated handler passes to
    // ShowFolder.
    for (const FolderPlace& place : FolderPlaces(FromUtf8(work_.PicturesFolder)))
        folderPlaces_->addItem(place.Name, place.Path);
    folderEdit_ = Named(new QLineEdit, "FolderEdit");
    folderEdit_->setClearButtonEnabled(true);
    // Folders only, of the whole file system, sorted by name; the home folder is shown open.
    folderModel_ = new QFileSystemModel(this);
    // Files and the . and .. entries are filtered out, so the tree lists folders alone and a
    // selected row always names a folder to search.
    folderModel_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    folderModel_->setRootPath(QDir::rootPath());
    folderTree_ = Named(new QTreeView, "ShellTreeView");
    folderTree_->setModel(folderModel_);
    folderTree_->setHeaderHidden(true);
    folderTree_->scrollTo(folderModel_->index(QDir::homePath()));
    folderTree_->expand(folderModel_->index(QDir::homePath()));
    // Only the name column stays; the model's other columns are hidden.
    for (int column = 1; column < folderModel_->columnCount(); ++column)
        folderTree_->hideColumn(column);
    folderTree_->setMinimumWidth(ScaleSize(260));
    pictureCountLabel_ = MakeLabel("Label5", QString());
    // Listing subfolders is there but hidden, as the window has always been used.
    includeSubfoldersBox_ = Named(new QCheckBox, "CBInclude");
    // Hidden, the box keeps its unchecked state, so each search the window starts reads false from
    // it.
    includeSubfoldersBox_->hide();
    auto* layout = new QVBoxLayout(folderGroup_);
    layout->addWidget(folderPlaces_);
    layout->addWidget(folderEdit_);
    layout->addWidget(folderTree_, 1);
    layout->addWidget(pictureCountLabel_);
    layout->addWidget(includeSubfoldersBox_);
    return folderGroup_;
}

QGroupBox* NewLibraryWindow::BuildTileSizeGroup() {
    tileSizeGroup_ = Named(new QGroupBox, "LibSizeGroup");
    size60Button_ = Named(new QRadioButton(" 60 x 60 px"), "RadioButton2");
    size72Button_ = Named(new QRadioButton(" 72 x 72 px"), "RadioButton3");
    size96Button_ = Named(new QRadioButton(" 96 x 96 px"), "RadioButton4");
    // This button gets no caption here or in ApplyWindowTexts; the spin box and the px label
    // beside it stand for its size.
    manualSizeButton_ = Named(new QRadioButton, "RadioButton1");
    // 72 is checked at start, matching the size ChosenTileSize returns when no other button is
    // checked.
    size72Button_->setChecked(true);
    manualSizeSpin_ = Named(new QSpinBox, "ManualSpin");
    manualSizeSpin_->setRange(kManualMinimum, kManualMaximum);
    manualSizeSpin_->setSingleStep(kManualStep);
    manualSizeSpin_->setValue(kManualDefault);
    manualSizeSpin_->setMinimumWidth(ScaleSize(64));
    auto* manual = new QHBoxLayout;
    manual->addWidget(manualSizeButton_);
    manual->addWidget(manualSizeSpin_);
    manual->addWidget(new QLabel("px"));
    manual->addStretch();
    auto* layout = new QVBoxLayout(tileSizeGroup_);
    for (QRadioButton* button : {size60Button_, size72Button_, size96Button_})
        layout->addWidget(button);
    layout->addLayout(manual);
    return tileSizeGroup_;
}

QGroupBox* NewLibraryWindow::BuildNameGroup() {
    nameGroup_ = Named(new QGroupBox, "LibNameGroup");
    nameEdit_ = Named(new QLineEdit, "NewLibEdit");
    nameEdit_->setMinimumWidth(ScaleSize(240));
    qualityCaption_ = MakeLabel("Label6", QString());
    qualityBar_ = Named(new QScrollBar(Qt::Horizontal), "ScrollBar1");
    qualityBar_->setRange(0, 100);
    // Set before ConnectControls runs, so this does not call TakeSizeAndQuality; the bar and the
    // figure start from the builder's own quality.
    qualityBar_->setValue(builder_.Quality);
    qualityFigure_ = MakeLabel("Label7", QString::number(builder_.Quality));
    // The minimum width and right alignment keep figures of one to three digits in the same place
    // beside the bar.
    qualityFigure_->setMinimumWidth(ScaleSize(28));
    qualityFigure_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fastModeBox_ = Named(new QCheckBox, "XQscan");
    whiteRimsBox_ = Named(new QCheckBox, "CheckBox2");
    auto* quality = new QHBoxLayout;
    quality->addWidget(qualityBar_, 1);
    quality->addWidget(qualityFigure_);
    auto* layout = new QVBoxLayout(nameGroup_);
    layout->addWidget(nameEdit_);
    layout->addSpacing(ScaleSize(4));
    layout->addWidget(qualityCaption_);
    layout->addLayout(quality);
    layout->addSpacing(ScaleSize(4));
    layout->addWidget(fastModeBox_);
    layout->addWidget(whiteRimsBox_);
    // The stretch keeps these controls at the top when the group grows to the folder column's
    // height.
    layout->addStretch();
    return nameGroup_;
}

QLayout* NewLibraryWindow::BuildBottomRow() {
    estimateLabel_ = MakeLabel("Label4", QString());
    // The OK caption is fixed and is not replaced by ApplyWindowTexts; Cancel gets its caption
    // there.
    okButton_ = Named(new QPushButton("OK"), "LibraryBtn");
    okButton_->setDefault(true);
    cancelButton_ = Named(new QPushButton, "BitBtn1");
    auto* row = new QHBoxLayout;
    row->addWidget(estimateLabel_, 1);
    row->addWidget(okButton_);
    row->addWidget(cancelButton_);
    return row;
}

// Only sets texts, so it can run again at any time; the title replaces the one the constructor
// set.
void NewLibraryWindow::ApplyWindowTexts() {
    setWindowTitle(Text(TextId::NewLibrary));  // the menu item that opens it
    folderGroup_->setTitle(Padded(TextId::SelectPicturesFolder));
    tileSizeGroup_->setTitle(Padded(TextId::SelectShapeAndSize));
    nameGroup_->setTitle(Padded(TextId::LibraryNameAndQuality));
    // The picture-count label shows only this caption until SearchFolder replaces it with a
    // different text followed by the count.
    const std::pair<QLabel*, TextId> labels[] = {{estimateLabel_, TextId::EstimatedSize},
                                                 {pictureCountLabel_, TextId::ValidPicturesLabel},
                                                 {qualityCaption_, TextId::LibraryQuality}};
    for (const auto& [label, n] : labels)
        label->setText(Text(n));
    // The table holds QAbstractButton pointers so the check boxes and the push button share one
    // loop.
    const std::pair<QAbstractButton*, TextId> buttons[] = {
        {cancelButton_, TextId::LibraryCancel},
        {includeSubfoldersBox_, TextId::IncludeSubfolders},
        {fastModeBox_, TextId::FastModeBox},
        {whiteRimsBox_, TextId::DeleteWhiteRimsBox}};
    for (const auto& [button, n] : buttons)
        button->setText(Text(n));
}

}  // namespace tz
