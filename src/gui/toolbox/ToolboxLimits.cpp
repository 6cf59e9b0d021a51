// The tile usage limits on the toolbox's Preferences page.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "gui/common/WidgetHelpers.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/Captions.h"
#include "lang/Texts.h"
#include "workspace/UsageLimitsFile.h"

namespace tz {

QGroupBox* ToolboxWindow::BuildLimitsGroup() {
    limitsGroup_ = Named(new QGroupBox, "LimitsGroup");
    auto* grid = new QGridLayout(limitsGroup_);
    useAllBox_ = Named(new QCheckBox, "CBUseAll");
    maxUsesLabel_ = MakeLabel("MaxUsesLbl", "Most uses of one tile (0: no limit)");
    maxUsesSpin_ = Named(new QSpinBox, "MaxUsesSpin");
    maxUsesSpin_->setRange(0, UsageLimits::kMostMaxUses);
    grid->addWidget(useAllBox_, 0, 0, 1, 2);
    grid->addWidget(maxUsesLabel_, 1, 0);
    grid->addWidget(maxUsesSpin_, 1, 1);
    grid->setColumnStretch(0, 1);
    connect(useAllBox_, &QCheckBox::clicked, this, &ToolboxWindow::LimitsChanged);
    connect(maxUsesSpin_, &QSpinBox::valueChanged, this, &ToolboxWindow::LimitsChanged);
    return limitsGroup_;
}

void ToolboxWindow::ShowLimits() {
    const QSignalBlocker blockBox(useAllBox_);
    const QSignalBlocker blockSpin(maxUsesSpin_);
    useAllBox_->setChecked(work_.Prefs.Limits.UseAll);
    maxUsesSpin_->setValue(work_.Prefs.Limits.MaxUses);
}

void ToolboxWindow::LimitsChanged() {
    work_.Prefs.Limits = {maxUsesSpin_->value(), useAllBox_->isChecked()};
    UpdateUsageLimits(work_);
}

void ToolboxWindow::ApplyLimitsTexts() {
    limitsGroup_->setTitle(FromUtf8(PadCaption(ReportText(Report::LimitsGroup))));
    useAllBox_->setText(FromUtf8(ReportText(Report::UseAllBox)));
    maxUsesLabel_->setText(FromUtf8(ReportText(Report::MaxUsesField)));
}

}  // namespace tz
