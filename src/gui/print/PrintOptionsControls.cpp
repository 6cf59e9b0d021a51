// The print options window's controls: the preview panel on the left, the orientation and
// position groups and the buttons on the right.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/ScaleSize.h"
#include "gui/common/PictureView.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/print/PrintOptionsDialog.h"
#include "lang/Texts.h"

namespace tz {
namespace {

// Every caption of the window comes through here: the interface text for `n`, converted from
// UTF-8.
QString Text(TextId n) {
    return FromUtf8(InterfaceText(n));
}

// Both page spins start at kMinPages. Their valueChanged is connected only later, in
// ConnectControls, so setting the value here runs no handler.
QSpinBox* MakePageSpin(const char* name) {
    auto* spin = Named(new QSpinBox, name);
    spin->setRange(kMinPages, kMaxPages);
    spin->setSingleStep(1);
    spin->setValue(kMinPages);
    spin->setMinimumWidth(ScaleSize(52));
    return spin;
}

}  // namespace

// The right column stacks both groups, then a stretch, then the buttons. The preview panel fills
// the left side of a margin-free row. SetDesignSizes comes last because it sizes pageOutline_ from
// previewPanel_, and both exist only after BuildPreviewPanel.
void PrintOptionsDialog::BuildControls() {
    auto* right = new QVBoxLayout;
    right->setContentsMargins(ScaleSize(4), ScaleSize(12), ScaleSize(14), ScaleSize(14));
    right->setSpacing(ScaleSize(10));
    right->addWidget(BuildOrientationGroup());
    right->addWidget(BuildPositionGroup());
    // The stretch takes the spare height, so the Print and Cancel row sits at the bottom of the
    // column.
    right->addStretch();
    printButton_ = Named(new QPushButton, "OKBtn");
    // As the default button, Print is what Enter presses.
    printButton_->setDefault(true);
    cancelButton_ = Named(new QPushButton, "CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton_);
    buttons->addWidget(cancelButton_);
    right->addLayout(buttons);

    // The window's own layout has no margins, so the preview panel meets the window edge; only the
    // right column has margins.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildPreviewPanel());
    layout->addLayout(right);
    SetDesignSizes();
}

// The window and its preview area at the current window scale.
void PrintOptionsDialog::SetDesignSizes() {
    // Both sizes are fixed at design units scaled together. At scale 1 the window is 757 wide and
    // the panel 494, which leaves 263 for the right column.
    setFixedSize(ScaleSize(757), ScaleSize(495));
    previewPanel_->setFixedSize(ScaleSize(494), ScaleSize(495));
    const int inset = ScaleSize(15);
    // The panel has no layout, so the outline is placed by hand, inset on every side. At scale 1
    // this is 494 - 30 = 464 by 495 - 30 = 465.
    pageOutline_->setGeometry(inset, inset, previewPanel_->width() - 2 * inset,
                              previewPanel_->height() - 2 * inset);
}

QWidget* PrintOptionsDialog::BuildPreviewPanel() {
    previewPanel_ = Named(new QWidget, "Panel1");
    // Both views are children of the layout-less panel. The outline is placed in SetDesignSizes,
    // and the preview in ApplyOrientation through PreviewBox.
    pageOutline_ = Named(new PictureView(previewPanel_), "PageOutline");
    // The preview lies over the page outline, inside its frame.
    preview_ = Named(new PictureView(previewPanel_), "Preview");
    // Keeps the preview above the outline in the panel's stacking order, so the picture is drawn
    // inside the page frame.
    preview_->raise();
    return previewPanel_;
}

QGroupBox* PrintOptionsDialog::BuildOrientationGroup() {
    orientationGroup_ = Named(new QGroupBox, "OrientationGroup");
    landscapeButton_ = Named(new QRadioButton, "Orient1");
    portraitButton_ = Named(new QRadioButton, "Orient2");
    // ApplyOrientation reads only portraitButton_, so this start state means Landscape.
    landscapeButton_->setChecked(true);
    auto* layout = new QVBoxLayout(orientationGroup_);
    layout->addWidget(landscapeButton_);
    layout->addWidget(portraitButton_);
    return orientationGroup_;
}

QGroupBox* PrintOptionsDialog::BuildPositionGroup() {
    positionGroup_ = Named(new QGroupBox, "PositionGroup");
    centerButton_ = Named(new QRadioButton, "CenterBox");
    pageFillButton_ = Named(new QRadioButton, "FillBox");
    // Page fill is the start placement, which is why the scale caption and bar below start
    // disabled; ReadPlacement enables them only for Center.
    pageFillButton_->setChecked(true);
    // Captions start empty; ApplyWindowTexts fills them.
    scaleCaption_ = MakeLabel("Label2", QString());
    scaleCaption_->setEnabled(false);
    // This is only a placeholder until ApplyScale writes ScaleLabel's figure.
    scaleFigure_ = MakeLabel("Label3", "100%");
    scaleFigure_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scaleBar_ = Named(new QScrollBar(Qt::Horizontal), "ScaleBar");
    scaleBar_->setEnabled(false);
    pagesAcrossLabel_ = MakeLabel("Label4", QString());
    pagesDownLabel_ = MakeLabel("Label5", QString());
    pagesAcrossSpin_ = MakePageSpin("HorSpin");
    pagesDownSpin_ = MakePageSpin("VerSpin");
    // A buddy takes the focus when the label's shortcut is pressed.
    pagesAcrossLabel_->setBuddy(pagesAcrossSpin_);
    pagesDownLabel_->setBuddy(pagesDownSpin_);

    // Two columns. Rows 0 and 1 hold the radio buttons across both columns, row 2 the scale
    // caption and figure, and row 3 the bar. Row 4 stays empty as a spacer, and rows 5 and 6 hold
    // the page labels and spins. Column 0 stretches, so the figure and spins keep their natural
    // width on the right.
    auto* layout = new QGridLayout(positionGroup_);
    layout->setVerticalSpacing(ScaleSize(6));
    layout->addWidget(centerButton_, 0, 0, 1, 2);
    layout->addWidget(pageFillButton_, 1, 0, 1, 2);
    layout->addWidget(scaleCaption_, 2, 0);
    layout->addWidget(scaleFigure_, 2, 1);
    layout->addWidget(scaleBar_, 3, 0, 1, 2);
    layout->setRowMinimumHeight(4, ScaleSize(6));
    layout->addWidget(pagesAcrossLabel_, 5, 0);
    layout->addWidget(pagesAcrossSpin_, 5, 1);
    layout->addWidget(pagesDownLabel_, 6, 0);
    layout->addWidget(pagesDownSpin_, 6, 1);
    layout->setColumnStretch(0, 1);
    return positionGroup_;
}

// clicked fires only on user clicks, not on setChecked. valueChanged also fires on programmatic
// changes, which is why PrepareFor and ApplyPageFill block the scale bar's signals while they set
// it. Both orientation buttons share one handler because it reads which one is checked.
void PrintOptionsDialog::ConnectControls() {
    connect(landscapeButton_, &QRadioButton::clicked, this, &PrintOptionsDialog::ApplyOrientation);
    connect(portraitButton_, &QRadioButton::clicked, this, &PrintOptionsDialog::ApplyOrientation);
    connect(centerButton_, &QRadioButton::clicked, this, &PrintOptionsDialog::ApplyPlacement);
    connect(pageFillButton_, &QRadioButton::clicked, this, &PrintOptionsDialog::ApplyPageFill);
    connect(scaleBar_, &QScrollBar::valueChanged, this, &PrintOptionsDialog::ApplyScale);
    connect(pagesAcrossSpin_, &QSpinBox::valueChanged, this, &PrintOptionsDialog::ApplyPageCounts);
    connect(pagesDownSpin_, &QSpinBox::valueChanged, this, &PrintOptionsDialog::ApplyPageCounts);
    connect(printButton_, &QPushButton::clicked, this, &PrintOptionsDialog::PrintClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &PrintOptionsDialog::CancelClicked);
}

// Runs from the constructor after BuildControls, since it writes through the widget pointers that
// the builders set. The scale figure is left to ApplyScale.
void PrintOptionsDialog::ApplyWindowTexts() {
    setWindowTitle(Text(TextId::PrintOptions));
    orientationGroup_->setTitle(Text(TextId::Orientation));
    positionGroup_->setTitle(Text(TextId::PositionAndSize));
    // QAbstractButton covers both the radio buttons and the push buttons, so one loop sets them
    // all.
    const std::pair<QAbstractButton*, TextId> buttons[] = {
        {landscapeButton_, TextId::Landscape},  {portraitButton_, TextId::Portrait},
        {centerButton_, TextId::CenterPicture}, {pageFillButton_, TextId::PageFill},
        {printButton_, TextId::Print},          {cancelButton_, TextId::PrintCancel}};
    for (const auto& [button, n] : buttons)
        button->setText(Text(n));
    scaleCaption_->setText(Text(TextId::Scale));
    pagesAcrossLabel_->setText(Text(TextId::PagesAcross));
    pagesDownLabel_->setText(Text(TextId::PagesDown));
}

}  // namespace tz
