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
#include "gui/library/NewLibrary.h"
#include "lang/Captions.h"
#include "lang/Texts.h"

namespace tz {
namespace {

constexpr int kManualMinimum = 96;
constexpr int kManualMaximum = 256;
constexpr int kManualStep = 8;
constexpr int kManualDefault = 128;

QString Text(int n) {
    return FromUtf8(InterfaceText(n));
}

QString Padded(int n) {
    return FromUtf8(PadCaption(InterfaceText(n)));
}

}  // namespace

void TForm2::BuildControls() {
    auto* right = new QVBoxLayout;
    right->setSpacing(ScaleSize(8));
    right->addWidget(BuildLibSizeGroup());
    right->addWidget(BuildLibNameGroup(), 1);  // the two columns end at the same height

    auto* groups = new QHBoxLayout;
    groups->setSpacing(ScaleSize(10));
    groups->addWidget(BuildFolderGroup(), 1);
    groups->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ScaleSize(10), ScaleSize(10), ScaleSize(10), ScaleSize(10));
    layout->setSpacing(ScaleSize(10));
    layout->addLayout(groups, 1);
    layout->addLayout(BuildBottomRow());
    resize(ScaleSize(620), ScaleSize(440));
}

QGroupBox* TForm2::BuildFolderGroup() {
    folderGroup_ = Named(new QGroupBox, "FolderGroup");
    // The usual places to start from, and a field to type or paste any folder.
    folderPlaces_ = Named(new QComboBox, "FolderPlaces");
    for (const FolderPlace& place : FolderPlaces(FromUtf8(work_.PicturesFolder)))
        folderPlaces_->addItem(place.Name, place.Path);
    folderEdit_ = Named(new QLineEdit, "FolderEdit");
    folderEdit_->setClearButtonEnabled(true);
    // Folders only, of the whole file system, sorted by name; the home folder is shown open.
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    shellTreeView_ = Named(new QTreeView, "ShellTreeView");
    shellTreeView_->setModel(folders_);
    shellTreeView_->setHeaderHidden(true);
    shellTreeView_->scrollTo(folders_->index(QDir::homePath()));
    shellTreeView_->expand(folders_->index(QDir::homePath()));
    for (int column = 1; column < folders_->columnCount(); ++column)
        shellTreeView_->hideColumn(column);
    shellTreeView_->setMinimumWidth(ScaleSize(260));
    label5_ = MakeLabel("Label5", QString());
    // Listing subfolders is there but hidden, as the window has always been used.
    cbInclude_ = Named(new QCheckBox, "CBInclude");
    cbInclude_->hide();
    auto* layout = new QVBoxLayout(folderGroup_);
    layout->addWidget(folderPlaces_);
    layout->addWidget(folderEdit_);
    layout->addWidget(shellTreeView_, 1);
    layout->addWidget(label5_);
    layout->addWidget(cbInclude_);
    return folderGroup_;
}

QGroupBox* TForm2::BuildLibSizeGroup() {
    libSizeGroup_ = Named(new QGroupBox, "LibSizeGroup");
    radioButton2_ = Named(new QRadioButton(" 60 x 60 px"), "RadioButton2");
    radioButton3_ = Named(new QRadioButton(" 72 x 72 px"), "RadioButton3");
    radioButton4_ = Named(new QRadioButton(" 96 x 96 px"), "RadioButton4");
    radioButton1_ = Named(new QRadioButton, "RadioButton1");
    radioButton3_->setChecked(true);
    manualSpin_ = Named(new QSpinBox, "ManualSpin");
    manualSpin_->setRange(kManualMinimum, kManualMaximum);
    manualSpin_->setSingleStep(kManualStep);
    manualSpin_->setValue(kManualDefault);
    manualSpin_->setMinimumWidth(ScaleSize(64));
    auto* manual = new QHBoxLayout;
    manual->addWidget(radioButton1_);
    manual->addWidget(manualSpin_);
    manual->addWidget(new QLabel("px"));
    manual->addStretch();
    auto* layout = new QVBoxLayout(libSizeGroup_);
    for (QRadioButton* button : {radioButton2_, radioButton3_, radioButton4_})
        layout->addWidget(button);
    layout->addLayout(manual);
    return libSizeGroup_;
}

QGroupBox* TForm2::BuildLibNameGroup() {
    libNameGroup_ = Named(new QGroupBox, "LibNameGroup");
    newLibEdit_ = Named(new QLineEdit, "NewLibEdit");
    newLibEdit_->setMinimumWidth(ScaleSize(240));
    label6_ = MakeLabel("Label6", QString());
    scrollBar1_ = Named(new QScrollBar(Qt::Horizontal), "ScrollBar1");
    scrollBar1_->setRange(0, 100);
    scrollBar1_->setValue(builder_.Quality);
    label7_ = MakeLabel("Label7", QString::number(builder_.Quality));
    label7_->setMinimumWidth(ScaleSize(28));
    label7_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    xqScan_ = Named(new QCheckBox, "XQscan");
    checkBox2_ = Named(new QCheckBox, "CheckBox2");
    auto* quality = new QHBoxLayout;
    quality->addWidget(scrollBar1_, 1);
    quality->addWidget(label7_);
    auto* layout = new QVBoxLayout(libNameGroup_);
    layout->addWidget(newLibEdit_);
    layout->addSpacing(ScaleSize(4));
    layout->addWidget(label6_);
    layout->addLayout(quality);
    layout->addSpacing(ScaleSize(4));
    layout->addWidget(xqScan_);
    layout->addWidget(checkBox2_);
    layout->addStretch();
    return libNameGroup_;
}

QLayout* TForm2::BuildBottomRow() {
    label4_ = MakeLabel("Label4", QString());
    libraryBtn_ = Named(new QPushButton("OK"), "LibraryBtn");
    libraryBtn_->setDefault(true);
    bitBtn1_ = Named(new QPushButton, "BitBtn1");
    auto* row = new QHBoxLayout;
    row->addWidget(label4_, 1);
    row->addWidget(libraryBtn_);
    row->addWidget(bitBtn1_);
    return row;
}

void TForm2::ApplyWindowTexts() {
    setWindowTitle(Text(69));  // the menu item that opens it
    folderGroup_->setTitle(Padded(18));
    libSizeGroup_->setTitle(Padded(19));
    libNameGroup_->setTitle(Padded(20));
    const std::pair<QLabel*, int> labels[] = {{label4_, 42}, {label5_, 43}, {label6_, 44}};
    for (const auto& [label, n] : labels)
        label->setText(Text(n));
    const std::pair<QAbstractButton*, int> buttons[] = {
        {bitBtn1_, 90}, {cbInclude_, 91}, {xqScan_, 101}, {checkBox2_, 103}};
    for (const auto& [button, n] : buttons)
        button->setText(Text(n));
}

}  // namespace tz
