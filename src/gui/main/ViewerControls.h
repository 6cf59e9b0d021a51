#pragma once

#include <QWidget>

#include "workspace/Workspace.h"

class QLabel;
class QScrollBar;
class QToolButton;

namespace tz {

// What asked for a new zoom: the bar itself or one of the buttons beside it.
enum class ZoomSource { Bar, Fit, OneX, TwoX };

// The row under the viewers: the zoom bar (percent) with its Fit, 1:1 and 2:1 buttons, the blend
// bar of the enhanced view, and the full-screen button.
class ViewerControls : public QWidget {
    Q_OBJECT

  public:
    // The blend bar starts at the range and position of `blend`, hidden.
    explicit ViewerControls(const BarValue& blend, QWidget* parent = nullptr);

    // The current language's captions and button hints.
    void ApplyTexts();
    int ZoomPosition() const;
    int ZoomMinimum() const;
    int ZoomMaximum() const;
    // Moves the zoom bar to `position`, held to its range, without ZoomChosen; returns where it
    // went.
    int ShowZoom(int position);
    // A minimum above the position moves the bar up to it, with ZoomChosen.
    void SetZoomMinimum(int minimum);
    int BlendPosition() const;
    // Moves the blend bar as the user would: BlendMoved follows when its position changes.
    void SetBlendPosition(int position);
    // The blend bar with its caption.
    void ShowBlendBar(bool shown);
    bool BlendBarHidden() const;
    // The full-screen button's picture for a full-screen window (back to the window) or another.
    void ShowFullScreen(bool fullScreen);
    // The button images at the current scale factor.
    void FollowScale();

  signals:
    void ZoomChosen(ZoomSource source);
    void BlendMoved(int position);
    void FullScreenClicked();

  private:
    QWidget* BuildZoomButtons();

    QLabel* zoomCaption_;
    QScrollBar* zoomBar_;
    QToolButton* fitButton_;
    QToolButton* oneToOneButton_;
    QToolButton* twoToOneButton_;
    QLabel* blendCaption_;
    QScrollBar* blendBar_;
    QToolButton* fullScreenButton_;
};

}  // namespace tz
