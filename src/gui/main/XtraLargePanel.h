#pragma once

#include <QGroupBox>
#include <array>

#include "workspace/Workspace.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QScrollBar;

namespace tz {

// The Xtra large group, shown in Xtra large mode in place of the Enhancement group: the oversize
// bar, the automatic enhancement of each run with its level, and the estimated bitmap size.
class XtraLargePanel : public QGroupBox {
    Q_OBJECT

  public:
    // The oversize bar starts at the range and position of `oversize`.
    explicit XtraLargePanel(const BarValue& oversize, QWidget* parent = nullptr);

    // The current language's title and captions.
    void ApplyTexts();
    // Moves the oversize bar as the user would: OversizeMoved follows when its position changes.
    void SetOversize(int position);
    // Moves the oversize bar without OversizeMoved.
    void ShowOversizePosition(int position);
    // The oversize beside the bar, in fifths.
    void ShowOversizeValue(int fifths);
    void ShowBitmapSize(const QString& text);
    // The box and the level (1..4, the nearest of them for others), without AutoEnhanceChosen.
    void ShowAutoEnhance(bool on, int level);

  signals:
    void OversizeMoved(int position);
    // The user clicked the box or a level: the box's state and the level checked, 1..4.
    void AutoEnhanceChosen(bool on, int level);

  private:
    void ReportAutoEnhance();

    QLabel* oversizeCaption_;
    QScrollBar* oversizeBar_;
    QLabel* oversizeValue_;
    QCheckBox* autoEnhanceBox_;
    std::array<QRadioButton*, 4> levelButtons_;
    QLabel* bitmapSizeLabel_;
};

}  // namespace tz
