/*
 * Layout and text helpers the left column's groups share, sized by the current scale factor and
 * worded in the current language. ButtonRow puts the button down two grid rows, with the caption
 * above the detail in a second column that takes the spare width.
 */
#include "gui/main/PanelParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "lang/Captions.h"
#include "lang/Texts.h"

namespace tz {

QWidget* ButtonRow(QToolButton* button, QLabel* caption, QLabel* detail) {
    auto* row = new QWidget;
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(ScaleSize(10));
    layout->setVerticalSpacing(0);
    layout->addWidget(button, 0, 0, 2, 1);
    layout->addWidget(caption, 0, 1, Qt::AlignBottom);
    layout->addWidget(detail, 1, 1, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    return row;
}

// Row n takes grid rows 2n and 2n+1: row 1 puts its caption on grid row 2 and its bar and value on
// row 3.
void AddBarRow(QGridLayout* grid, int row, QLabel* caption, QScrollBar* bar, QLabel* value) {
    value->setMinimumWidth(ScaleSize(28));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(caption, row * 2, 0, 1, 2);
    grid->addWidget(bar, row * 2 + 1, 0);
    grid->addWidget(value, row * 2 + 1, 1);
    grid->setColumnStretch(0, 1);
}

QString Caption(TextId n) {
    return FromUtf8(InterfaceText(n));
}

QString GroupTitle(TextId n) {
    return FromUtf8(PadCaption(InterfaceText(n)));
}

void SetHint(QToolButton* button, int n) {
    button->setToolTip(PlainToolTip(FromUtf8(TooltipText(n))));
}

int LargeButtonSide() {
    return ScaleSize(40);
}

}  // namespace tz
