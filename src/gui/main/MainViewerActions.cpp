// The viewer's controls: views, blending, zoom, full screen, window fitting, the toolbox's
// placement and dropped files.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include "base/ScaleSize.h"
#include "gui/common/Icons.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/MainProgram.h"
#include "gui/main/Viewer.h"
#include "gui/main/XtraViewer.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/Texts.h"
#include "viewer/ViewZoom.h"

namespace tz {

void TForm1::ConnectControls() {
    connect(rbOriginal_, &QRadioButton::clicked, this, &TForm1::ViewerToggle);
    connect(rbMosaic_, &QRadioButton::clicked, this, &TForm1::ViewerToggle);
    connect(rbEnhanced_, &QRadioButton::clicked, this, &TForm1::ViewerToggle);
    connect(blendBar_, &QScrollBar::valueChanged, this, &TForm1::Transparency);
    connect(viewBar_, &QScrollBar::valueChanged, this, [this] { ZoomBar(ZoomSource::Bar); });
    connect(fitBtn_, &QToolButton::clicked, this, [this] { ZoomBar(ZoomSource::Fit); });
    connect(oneZoomBtn_, &QToolButton::clicked, this, [this] { ZoomBar(ZoomSource::OneX); });
    connect(twoZoomBtn_, &QToolButton::clicked, this, [this] { ZoomBar(ZoomSource::TwoX); });
    connect(windowBtn_, &QToolButton::clicked, this, &TForm1::FullScreen);
    connect(viewer_, &Viewer::FilesDropped, this, &TForm1::DropFileTargetDrop);
    connect(toolBox1_, &QAction::triggered, this, &TForm1::ShowPreferences);
    connect(exit1_, &QAction::triggered, this, &TForm1::ExitClick);
    connect(printmosaic1_, &QAction::triggered, this, &TForm1::PrintMosaic);
    const std::pair<QScrollBar*, BarValue*> mirrored[] = {{sizeBar_, &work_.SizeBar},
                                                          {amountBar_, &work_.AmountBar},
                                                          {qBar_, &work_.QBar},
                                                          {distanceBar_, &work_.DistanceBar},
                                                          {xxlBar_, &work_.XXLBar}};
    for (const auto& [bar, value] : mirrored) {
        // Tile size, amount and oversize change the grid; quality and distance only the labels.
        const bool grid = bar == sizeBar_ || bar == amountBar_ || bar == xxlBar_;
        connect(bar, &QScrollBar::valueChanged, this, [this, value, grid](int position) {
            value->Position = position;
            if (grid) {
                SetSizeChanged();
            } else {
                UpdateLabels();
            }
        });
    }
    ConnectCommands();
}

void TForm1::ViewerToggle() {
    label11_->hide();
    blendBar_->hide();
    const int view = rbEnhanced_->isChecked() ? 3 : rbMosaic_->isChecked() ? 2 : 1;
    work_.MosaicLayer.Visible = view >= 2;
    work_.OverlayLayer.Visible = view == 3;
    if (view == 3 && label8_->text() != FromUtf8(InterfaceText(97))) {
        blendBar_->setValue(50);
        label11_->show();
        blendBar_->show();
    }
    viewer_->viewport()->update();
}

void TForm1::Transparency() {
    const int p = blendBar_->value();
    work_.BlendBar.Position = p;
    work_.OverlayLayer.MasterAlpha = p;
    work_.GridLayer.MasterAlpha = 255 - p;
    viewer_->viewport()->update();
}

// In Xtra large mode the bar and its buttons zoom the Xtra large viewer instead (XtraZoomBar).
void TForm1::ZoomBar(ZoomSource source) {
    ScrollingPictureView* viewer = ShownViewer();
    int position = viewBar_->value();
    if (source == ZoomSource::Fit) {
        const QSize view = viewer->viewport()->size();
        position = FitZoomPosition(view.width(), view.height(),
                                   int64_t{work_.GridColumns} * work_.TileWidth,
                                   int64_t{work_.GridRows} * work_.TileHeight, viewBar_->minimum(),
                                   viewBar_->maximum(), position);
    } else if (source == ZoomSource::OneX) {
        position = 100;
    } else if (source == ZoomSource::TwoX) {
        position = 200;
    }
    position = std::clamp(position, viewBar_->minimum(), viewBar_->maximum());
    {
        const QSignalBlocker block(viewBar_);
        viewBar_->setValue(position);
    }
    work_.ViewBar.Position = position;
    imgX_->SetScaleRange(viewBar_->minimum() / 100.0, viewBar_->maximum() / 100.0);
    viewer->SetScale(position / 100.0);
}

void TForm1::ShowPreferences() {
    const bool opening = toolbox_->isHidden();
    ToggleInFront(toolbox_);
    if (opening) PlaceToolbox();  // once shown, when the frame around it is known
}

void TForm1::PlaceToolbox() {
    const QRect screen = this->screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize size = toolbox_->frameGeometry().size();
    QPoint place;
    if (frame.right() + 1 + size.width() <= screen.right() + 1) {
        place = QPoint(frame.right() + 1, frame.top());
    } else if (frame.left() - size.width() >= screen.left()) {
        place = QPoint(frame.left() - size.width(), frame.top());
    } else {
        place = frame.center() - QPoint(size.width() / 2, size.height() / 2);
    }
    PlaceInsideScreen(toolbox_, place);
}

void TForm1::FullScreen() {
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
    windowBtn_->setIcon(MakeIcon(isMaximized() ? IconKind::WindMon : IconKind::FulMon));
    ZoomBar(ZoomSource::Fit);
    FitWindow();
}

void TForm1::FitWindow() {
    if (!isMaximized()) {
        // The left column decides the height, down to the group of the mode.
        const QWidget* last = work_.XtraLargeOn ? autoGroup_ : enhanceGroup_;
        const int height = last->geometry().bottom() + statusBar()->sizeHint().height() +
                           menuBar()->sizeHint().height() + ScaleSize(34);
        resize(std::max(width(), ScaleSize(1013)), std::max(height, ScaleSize(649)));
        PlaceInsideScreen(this, frameGeometry().topLeft());
    }
    if (work_.Activated) {
        toolbox_->resize(toolbox_->width(), toolbox_->Pages()->sizeHint().height() + ScaleSize(5));
    } else {
        toolbox_->resize(toolbox_->width(), height());
    }
}

}  // namespace tz
