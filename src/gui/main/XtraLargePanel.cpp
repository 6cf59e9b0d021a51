/*
 * Builds the Xtra large group: the oversize bar with its value beside it, the automatic
 * enhancement box with four exclusive level buttons, and the estimated bitmap size. The user's
 * changes come out as OversizeMoved and AutoEnhanceChosen, and the Show methods set the widgets
 * without those signals, so the caller can mirror its state without the change coming back. The
 * group starts hidden.
 */
#include "gui/main/XtraLargePanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/WidgetHelpers.h"
#include "gui/main/PanelParts.h"

namespace tz {

XtraLargePanel::XtraLargePanel(const BarValue& oversize, QWidget* parent)
    : QGroupBox("Xtra large", parent),
      oversizeCaption_(MakeLabel("Label21", "Oversize")),
      oversizeBar_(MakeBar("XXLBar", oversize, 1, 1)),
      oversizeValue_(MakeLabel("XtraLabel", "1.0")),
      autoEnhanceBox_(Named(new QCheckBox("Auto enhance"), "CBAutoEnhance")),
      bitmapSizeLabel_(MakeLabel("Label19", "Est. bitmap size:")) {
    setObjectName("AutoGroup");
    // Hidden until it is shown from outside.
    hide();
    // The group makes the four level buttons exclusive: checking one unchecks the others.
    auto* levels = new QButtonGroup(this);
    const char* names[] = {"RBAuto1", "RBAuto2", "RBAuto3", "RBAuto4"};
    auto* levelRow = new QHBoxLayout;
    for (size_t i = 0; i < levelButtons_.size(); ++i) {
        // Captions "1" to "4" from i + 1; the object names come from `names` in the same order.
        levelButtons_[i] = Named(new QRadioButton(QString::number(i + 1)), names[i]);
        levels->addButton(levelButtons_[i]);
        levelRow->addWidget(levelButtons_[i]);
        // `clicked` fires only on user clicks, so the setChecked calls in ShowAutoEnhance report
        // nothing.
        connect(levelButtons_[i], &QRadioButton::clicked, this, &XtraLargePanel::ReportAutoEnhance);
    }
    // Level 1 is checked from the start.
    levelButtons_[0]->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    AddBarRow(grid, 0, oversizeCaption_, oversizeBar_, oversizeValue_);
    layout->addLayout(grid);
    layout->addWidget(autoEnhanceBox_);
    layout->addLayout(levelRow);
    layout->addWidget(bitmapSizeLabel_);
    connect(oversizeBar_, &QScrollBar::valueChanged, this, &XtraLargePanel::OversizeMoved);
    // The box reports through the same handler as the levels, so each signal carries both the
    // box's state and the level.
    connect(autoEnhanceBox_, &QCheckBox::clicked, this, &XtraLargePanel::ReportAutoEnhance);
}

void XtraLargePanel::ApplyTexts() {
    setTitle(GroupTitle(TextId::XtraLarge));
    oversizeCaption_->setText(Caption(TextId::Oversize));
    autoEnhanceBox_->setText(Caption(TextId::AutoEnhanceBox));
}

void XtraLargePanel::SetOversize(int position) {
    oversizeBar_->setValue(position);
}

// The blocker keeps OversizeMoved from following this move.
void XtraLargePanel::ShowOversizePosition(int position) {
    const QSignalBlocker block(oversizeBar_);
    oversizeBar_->setValue(position);
}

void XtraLargePanel::ShowOversizeValue(int fifths) {
    // Fifths as a number with one decimal: 7 shows as "1.4".
    oversizeValue_->setText(QString::number(fifths / 5.0, 'f', 1));
}

void XtraLargePanel::ShowBitmapSize(const QString& text) {
    bitmapSizeLabel_->setText(text);
}

void XtraLargePanel::ShowAutoEnhance(bool on, int level) {
    autoEnhanceBox_->setChecked(on);
    // The level is held to 1..4 and then made a 0-based index: 0 checks button 1 and 9 checks
    // button 4.
    levelButtons_[static_cast<size_t>(std::clamp(level, 1, 4) - 1)]->setChecked(true);
}

void XtraLargePanel::ReportAutoEnhance() {
    const auto checked =
        std::find_if(levelButtons_.begin(), levelButtons_.end(),
                     [](const QRadioButton* button) { return button->isChecked(); });
    // The first checked button's index plus one; level 1 when none is checked.
    const int level = checked == levelButtons_.end() ? 1 : int(checked - levelButtons_.begin()) + 1;
    emit AutoEnhanceChosen(autoEnhanceBox_->isChecked(), level);
}

}  // namespace tz
