/*
 * Builds the control row under the viewers and turns its widgets' signals into its own. The zoom
 * bar and the Fit, 1:1 and 2:1 buttons all report as ZoomChosen with the source that asked, the
 * blend bar reports as BlendMoved and the full-screen button as FullScreenClicked. The zoom bar
 * can be moved without a signal through ShowZoom, while SetBlendPosition and SetZoomMinimum can
 * set off their signals. Sizes are given unscaled and passed through ScaleSize, both when the
 * widgets are built and again in FollowScale.
 */
#include "gui/main/ViewerControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/PanelParts.h"

namespace tz {
namespace {

// The zoom bar's range and first position, in percent.
constexpr BarValue kZoom{25, 200, 25};
// Unscaled widths and button sides in pixels; ScaleSize converts them wherever they are used.
constexpr int kBarWidth = 160;
constexpr int kZoomButtonSide = 20;
constexpr int kFullScreenButtonSide = 24;

}  // namespace

ViewerControls::ViewerControls(const BarValue& blend, QWidget* parent)
    : QWidget(parent),
      zoomCaption_(MakeLabel("Label9", "Zoom")),
      zoomBar_(MakeBar("ViewBar", kZoom, 1, 10)),
      fitButton_(MakeImageButton("FitBtn", IconKind::Fit, ScaleSize(kZoomButtonSide))),
      oneToOneButton_(MakeImageButton("OneZoomBtn", IconKind::OneX, ScaleSize(kZoomButtonSide))),
      twoToOneButton_(MakeImageButton("TwoZoomBtn", IconKind::TwoX, ScaleSize(kZoomButtonSide))),
      blendCaption_(MakeLabel("Label11", "Enhance")),
      blendBar_(MakeBar("BlendBar", blend, 5, 10)),
      fullScreenButton_(
          MakeImageButton("WindowBtn", IconKind::FulMon, ScaleSize(kFullScreenButtonSide))) {
    zoomBar_->setFixedWidth(ScaleSize(kBarWidth));
    blendBar_->setFixedWidth(ScaleSize(kBarWidth));
    // The blend bar and its caption start hidden.
    ShowBlendBar(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(zoomCaption_);
    row->addSpacing(ScaleSize(16));
    row->addWidget(zoomBar_);
    row->addSpacing(ScaleSize(12));
    row->addWidget(BuildZoomButtons());
    row->addStretch(1);
    row->addWidget(blendCaption_);
    row->addSpacing(ScaleSize(8));
    row->addWidget(blendBar_);
    row->addSpacing(ScaleSize(8));
    row->addWidget(fullScreenButton_);

    // Any change of the bar's value reports as a zoom from the bar, whether it comes from the user
    // or from a new minimum.
    connect(zoomBar_, &QScrollBar::valueChanged, this,
            [this] { emit ZoomChosen(ZoomSource::Bar); });
    // Each button paired with the source it reports.
    const std::pair<QToolButton*, ZoomSource> buttons[] = {{fitButton_, ZoomSource::Fit},
                                                           {oneToOneButton_, ZoomSource::OneX},
                                                           {twoToOneButton_, ZoomSource::TwoX}};
    // The init-capture copies `source` because a structured binding cannot be captured directly
    // before C++20.
    for (const auto& [button, source] : buttons)
        connect(button, &QToolButton::clicked, this,
                [this, source = source] { emit ZoomChosen(source); });
    // The blend bar's value changes are forwarded straight as BlendMoved, with the new position.
    connect(blendBar_, &QScrollBar::valueChanged, this, &ViewerControls::BlendMoved);
    connect(fullScreenButton_, &QToolButton::clicked, this, &ViewerControls::FullScreenClicked);
}

QWidget* ViewerControls::BuildZoomButtons() {
    auto* panel = Named(new QWidget, "ZoomPanel");
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ScaleSize(2));
    for (QToolButton* button : {fitButton_, oneToOneButton_, twoToOneButton_})
        layout->addWidget(button);
    return panel;
}

void ViewerControls::ApplyTexts() {
    zoomCaption_->setText(Caption(TextId::Zoom));
    blendCaption_->setText(Caption(TextId::Enhance));
    // Hints 5 to 8 of the tooltip texts.
    const std::pair<QToolButton*, int> hints[] = {
        {fitButton_, 5}, {oneToOneButton_, 6}, {twoToOneButton_, 7}, {fullScreenButton_, 8}};
    for (const auto& [button, n] : hints)
        SetHint(button, n);
}

int ViewerControls::ZoomPosition() const {
    return zoomBar_->value();
}

int ViewerControls::ZoomMinimum() const {
    return zoomBar_->minimum();
}

int ViewerControls::ZoomMaximum() const {
    return zoomBar_->maximum();
}

// The blocker keeps the move from reporting ZoomChosen. With the range 25..200, a position of 300
// moves the bar to 200 and returns 200.
int ViewerControls::ShowZoom(int position) {
    const QSignalBlocker block(zoomBar_);
    zoomBar_->setValue(std::clamp(position, zoomBar_->minimum(), zoomBar_->maximum()));
    return zoomBar_->value();
}

// QScrollBar raises a value that is below the new minimum, and that change reports as
// ZoomChosen(Bar).
void ViewerControls::SetZoomMinimum(int minimum) {
    zoomBar_->setMinimum(minimum);
}

int ViewerControls::BlendPosition() const {
    return blendBar_->value();
}

// Not blocked: BlendMoved follows whenever the value actually changes.
void ViewerControls::SetBlendPosition(int position) {
    blendBar_->setValue(position);
}

void ViewerControls::ShowBlendBar(bool shown) {
    blendCaption_->setVisible(shown);
    blendBar_->setVisible(shown);
}

bool ViewerControls::BlendBarHidden() const {
    // isHidden reflects only ShowBlendBar's own hiding, not whether a parent is visible.
    return blendBar_->isHidden();
}

void ViewerControls::ShowFullScreen(bool fullScreen) {
    // Shows the picture for going back to a window while full screen, and the full-screen picture
    // otherwise.
    fullScreenButton_->setIcon(MakeIcon(fullScreen ? IconKind::WindMon : IconKind::FulMon));
}

void ViewerControls::FollowScale() {
    // Re-derives the button sides from the current scale factor.
    for (QToolButton* button : {fitButton_, oneToOneButton_, twoToOneButton_})
        button->setIconSize(QSize(ScaleSize(kZoomButtonSide), ScaleSize(kZoomButtonSide)));
    fullScreenButton_->setIconSize(
        QSize(ScaleSize(kFullScreenButtonSide), ScaleSize(kFullScreenButtonSide)));
}

}  // namespace tz
