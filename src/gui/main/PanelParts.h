#pragma once

#include <QString>

#include "lang/TextIds.h"

class QGridLayout;
class QLabel;
class QScrollBar;
class QToolButton;
class QWidget;

namespace tz {

// What the groups of the main window's left column share: their rows and their texts.

// An image button with its bold caption and a detail line beside it.
QWidget* ButtonRow(QToolButton* button, QLabel* caption, QLabel* detail);

// A bar row of a group: caption above, the bar and its value label below.
void AddBarRow(QGridLayout* grid, int row, QLabel* caption, QScrollBar* bar, QLabel* value);

// Interface text `n` of the current language.
QString Caption(TextId n);

// Interface text `n` padded as a group title.
QString GroupTitle(TextId n);

// Puts button hint `n` of the current language on `button`.
void SetHint(QToolButton* button, int n);

// The side of the left column's large image buttons at the current scale factor.
int LargeButtonSide();

}  // namespace tz
