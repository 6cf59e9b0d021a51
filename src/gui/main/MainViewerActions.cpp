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
#include <utility>

#include "base/ScaleSize.h"
#include "gui/common/Icons.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/main/ViewerControls.h"
#include "gui/main/XtraLargePanel.h"
#include "gui/main/XtraViewer.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/Texts.h"
#include "viewer/ViewZoom.h"

namespace tz {

void MainWindow::ConnectControls() {
    connect(enhancement_, &EnhancementPanel::ShownPictureChosen, this, &MainWindow::ViewerToggle);
    connect(viewerControls_, &ViewerControls::BlendMoved, this, &MainWindow::Transparency);
    connect(viewerControls_, &ViewerControls::ZoomChosen, this, &MainWindow::ZoomBar);
    connect(viewerControls_, &ViewerControls::FullScreenClicked, this, &MainWindow::FullScreen);
    connect(viewer_, &Viewer::FilesDropped, this, &MainWindow::DropFileTargetDrop);
    // Queued: the fit reads the viewer's size once the layouts have settled.
    for (ScrollingPictureView* view : {static_cast<ScrollingPictureView*>(viewer_),
                                       static_cast<ScrollingPictureView*>(xtraViewer_)})
        connect(
            view, &ScrollingPictureView::ViewportResized, this, [this, view] { Refit(view); },
            Qt::QueuedConnection);
    connect(menu_, &MainMenu::ToolboxChosen, this, &MainWindow::ShowPreferences);
    connect(menu_, &MainMenu::ExitChosen, this, &MainWindow::ExitClick);
    connect(menu_, &MainMenu::PrintChosen, this, &MainWindow::PrintMosaic);
    connect(menu_, &MainMenu::ExportPosterChosen, this, &MainWindow::ExportPosterClick);
    connect(creation_, &CreationPanel::BarMoved, this, &MainWindow::CreationBarMoved);
    connect(xtraLarge_, &XtraLargePanel::OversizeMoved, this, [this](int position) {
        work_.XXLBar.Position = position;
        SetSizeChanged();
    });
    ConnectCommands();
}

void MainWindow::ViewerToggle() {
    viewerControls_->ShowBlendBar(false);
    const ShownPicture shown = enhancement_->Shown();
    work_.MosaicLayer.Visible = shown != ShownPicture::Original;
    work_.OverlayLayer.Visible = shown == ShownPicture::Enhanced;
    // The blend preview is for an enhancement not yet made: after one the button offers Undo.
    if (shown == ShownPicture::Enhanced && enhanceRole_ != EnhanceButtonRole::Undo) {
        viewerControls_->SetBlendPosition(50);
        viewerControls_->ShowBlendBar(true);
    }
    viewer_->viewport()->update();
}

void MainWindow::Transparency() {
    const int p = viewerControls_->BlendPosition();
    work_.BlendBar.Position = p;
    work_.OverlayLayer.MasterAlpha = p;
    work_.GridLayer.MasterAlpha = 255 - p;
    viewer_->viewport()->update();
}

// In Xtra large mode the bar and its buttons zoom the Xtra large viewer instead (XtraZoomBar).
void MainWindow::ZoomBar(ZoomSource source) {
    ScrollingPictureView* viewer = ShownViewer();
    const int minimum = viewerControls_->ZoomMinimum();
    const int maximum = viewerControls_->ZoomMaximum();
    int position = viewerControls_->ZoomPosition();
    if (source == ZoomSource::Fit) {
        const QSize view = viewer->viewport()->size();
        position = FitZoomPosition(
            view.width(), view.height(), int64_t{work_.GridColumns} * work_.TileWidth,
            int64_t{work_.GridRows} * work_.TileHeight, minimum, maximum, position);
    } else if (source == ZoomSource::OneX) {
        position = 100;
    } else if (source == ZoomSource::TwoX) {
        position = 200;
    }
    position = viewerControls_->ShowZoom(position);
    xtraViewer_->SetScaleRange(minimum / 100.0, maximum / 100.0);
    viewer->SetScale(position / 100.0);
    viewer->SetFit(source == ZoomSource::Fit ? ZoomFit::Mosaic : ZoomFit::None);
}

void MainWindow::Refit(ScrollingPictureView* view) {
    if (!view->isVisible()) return;  // shown again, it has a new size and comes back here
    if (view == viewer_ && view->Fit() == ZoomFit::Picture) {
        ZoomToPicture();
    } else if (view == ShownViewer() && view->Fit() == ZoomFit::Mosaic) {
        ZoomBar(ZoomSource::Fit);
    }
}

void MainWindow::ShowPreferences() {
    const bool opening = toolbox_->isHidden();
    ToggleInFront(toolbox_);
    if (opening) PlaceToolbox();  // once shown, when the frame around it is known
}

void MainWindow::PlaceToolbox() {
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

void MainWindow::FullScreen() {
    if (isFullScreen()) {
        LeaveFullScreen();
    } else {
        windowedPlace_ = normalGeometry();
        windowedMaximized_ = isMaximized();
        showFullScreen();
    }
    // Fitted now, and again when the window system has given the viewer its new size.
    ScrollingPictureView* viewer = ShownViewer();
    viewer->SetFit(FitAfterWindowSwitch(viewer->Fit()));
    Refit(viewer);
}

void MainWindow::LeaveFullScreen() {
    // Each place is used once: a window the window system made full screen has none of its own,
    // and the window system puts it back.
    const QRect place = std::exchange(windowedPlace_, QRect());
    if (std::exchange(windowedMaximized_, false)) {
        showMaximized();
        return;
    }
    showNormal();
    if (place.isValid()) setGeometry(place);
}

void MainWindow::FitWindow() {
    // A maximised or full-screen window keeps the size the window system gave it.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // The left column decides the height, down to the group of the mode.
        const QWidget* last = work_.XtraLargeOn ? static_cast<QWidget*>(xtraLarge_) : enhancement_;
        const int height = last->geometry().bottom() + statusBar()->sizeHint().height() +
                           menuBar()->sizeHint().height() + ScaleSize(34);
        resize(std::max(width(), ScaleSize(1013)), std::max(height, ScaleSize(649)));
        PlaceInsideScreen(this, frameGeometry().topLeft());
    }
    if (work_.Activated) {
        toolbox_->FitToPage();
    } else {
        toolbox_->resize(toolbox_->width(), height());
    }
}

}  // namespace tz
