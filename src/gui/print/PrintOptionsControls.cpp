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
#include "gui/print/PrintOptions.h"
#include "lang/Texts.h"

namespace tz {
namespace {

QString Text(int n) {
    return FromUtf8(InterfaceText(n));
}

QSpinBox* MakePageSpin(const char* name) {
    auto* spin = Named(new QSpinBox, name);
    spin->setRange(kMinPages, kMaxPages);
    spin->setSingleStep(1);
    spin->setValue(kMinPages);
    spin->setMinimumWidth(ScaleSize(52));
    return spin;
}

}  // namespace

void TForm4::BuildControls() {
    auto* right = new QVBoxLayout;
    right->setContentsMargins(ScaleSize(4), ScaleSize(12), ScaleSize(14), ScaleSize(14));
    right->setSpacing(ScaleSize(10));
    right->addWidget(BuildOrientationGroup());
    right->addWidget(BuildPositionGroup());
    right->addStretch();
    okBtn_ = Named(new QPushButton, "OKBtn");
    okBtn_->setDefault(true);
    cancelBtn_ = Named(new QPushButton, "CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildPreviewPanel());
    layout->addLayout(right);
    SetDesignSizes();
}

// The window and its preview area at the current window scale.
void TForm4::SetDesignSizes() {
    setFixedSize(ScaleSize(757), ScaleSize(495));
    panel1_->setFixedSize(ScaleSize(494), ScaleSize(495));
    const int inset = ScaleSize(15);
    pageOutline_->setGeometry(inset, inset, panel1_->width() - 2 * inset,
                              panel1_->height() - 2 * inset);
}

QWidget* TForm4::BuildPreviewPanel() {
    panel1_ = Named(new QWidget, "Panel1");
    pageOutline_ = Named(new PictureView(panel1_), "PageOutline");
    // The preview lies over the page outline, inside its frame.
    preview_ = Named(new PictureView(panel1_), "Preview");
    preview_->raise();
    return panel1_;
}

QGroupBox* TForm4::BuildOrientationGroup() {
    orientationGroup_ = Named(new QGroupBox, "OrientationGroup");
    orient1_ = Named(new QRadioButton, "Orient1");
    orient2_ = Named(new QRadioButton, "Orient2");
    orient1_->setChecked(true);
    auto* layout = new QVBoxLayout(orientationGroup_);
    layout->addWidget(orient1_);
    layout->addWidget(orient2_);
    return orientationGroup_;
}

QGroupBox* TForm4::BuildPositionGroup() {
    positionGroup_ = Named(new QGroupBox, "PositionGroup");
    centerBox_ = Named(new QRadioButton, "CenterBox");
    fillBox_ = Named(new QRadioButton, "FillBox");
    fillBox_->setChecked(true);
    label2_ = MakeLabel("Label2", QString());
    label2_->setEnabled(false);
    label3_ = MakeLabel("Label3", "100%");
    label3_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scaleBar_ = Named(new QScrollBar(Qt::Horizontal), "ScaleBar");
    scaleBar_->setEnabled(false);
    label4_ = MakeLabel("Label4", QString());
    label5_ = MakeLabel("Label5", QString());
    horSpin_ = MakePageSpin("HorSpin");
    verSpin_ = MakePageSpin("VerSpin");
    label4_->setBuddy(horSpin_);
    label5_->setBuddy(verSpin_);

    auto* layout = new QGridLayout(positionGroup_);
    layout->setVerticalSpacing(ScaleSize(6));
    layout->addWidget(centerBox_, 0, 0, 1, 2);
    layout->addWidget(fillBox_, 1, 0, 1, 2);
    layout->addWidget(label2_, 2, 0);
    layout->addWidget(label3_, 2, 1);
    layout->addWidget(scaleBar_, 3, 0, 1, 2);
    layout->setRowMinimumHeight(4, ScaleSize(6));
    layout->addWidget(label4_, 5, 0);
    layout->addWidget(horSpin_, 5, 1);
    layout->addWidget(label5_, 6, 0);
    layout->addWidget(verSpin_, 6, 1);
    layout->setColumnStretch(0, 1);
    return positionGroup_;
}

void TForm4::ConnectControls() {
    connect(orient1_, &QRadioButton::clicked, this, &TForm4::ChangeOrientation);
    connect(orient2_, &QRadioButton::clicked, this, &TForm4::ChangeOrientation);
    connect(centerBox_, &QRadioButton::clicked, this, &TForm4::CenterImage);
    connect(fillBox_, &QRadioButton::clicked, this, &TForm4::SetPageFill);
    connect(scaleBar_, &QScrollBar::valueChanged, this, &TForm4::ScaleChange);
    connect(horSpin_, &QSpinBox::valueChanged, this, &TForm4::SetNrOfPages);
    connect(verSpin_, &QSpinBox::valueChanged, this, &TForm4::SetNrOfPages);
    connect(okBtn_, &QPushButton::clicked, this, &TForm4::PrintTheMosaic);
    connect(cancelBtn_, &QPushButton::clicked, this, &TForm4::CancelPrinting);
}

void TForm4::ApplyWindowTexts() {
    setWindowTitle(Text(137));
    orientationGroup_->setTitle(Text(86));
    positionGroup_->setTitle(Text(84));
    const std::pair<QAbstractButton*, int> buttons[] = {{orient1_, 88},   {orient2_, 89},
                                                        {centerBox_, 82}, {fillBox_, 83},
                                                        {okBtn_, 138},    {cancelBtn_, 81}};
    for (const auto& [button, n] : buttons)
        button->setText(Text(n));
    label2_->setText(Text(85));
    label4_->setText(Text(87));
    label5_->setText(Text(128));
}

}  // namespace tz
