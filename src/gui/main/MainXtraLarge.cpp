// Xtra large mode in the main window: the menu switch, the Xtra large group's controls, the
// create command's Xtra large run into the viewer ImgX and what the window shows afterwards.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "base/Rounding.h"
#include "engine/XtraLarge.h"
#include "engine/XtraRenderer.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/main/ViewerControls.h"
#include "gui/main/XtraLargePanel.h"
#include "gui/main/XtraViewer.h"
#include "output/XtraLevel.h"

namespace tz {

void MainWindow::ConnectXtraLarge() {
    connect(menu_, &MainMenu::XtraLargeChosen, this, &MainWindow::XtraLargeSwitch);
    connect(xtraLarge_, &XtraLargePanel::AutoEnhanceChosen, this, &MainWindow::AutoBoxClick);
    connect(xtraViewer_, &XtraViewer::ScaleChanged, this, [this] { ShowZoomOf(xtraViewer_); });
    connect(xtraViewer_, &XtraViewer::FilesDropped, this, &MainWindow::DropFileTargetDrop);
}

void MainWindow::XtraLargeSwitch(bool on) {
    menu_->ShowXtraLarge(on);
    const XtraLargeOutcome outcome = XtraLarge(work_, on, GridHooks());
    // The Xtra large viewer shows its mosaic, or else the picture a run would start from.
    if (on && work_.Mosaic.Kind != MosaicKind::XtraLarge) {
        xtraViewer_->XtraPicture().Assign(work_.SourcePicture);
        xtraViewer_->PicturesChanged();
    }
    // The outgoing group and viewer go first: with both groups in it for a moment, the column
    // would stretch the window past a small screen and out of full screen.
    const std::pair<QWidget*, QWidget*> swaps[] = {{enhancement_, xtraLarge_},
                                                   {viewer_, xtraViewer_}};
    for (const auto& [normal, xtra] : swaps) {
        (on ? normal : xtra)->hide();
        (on ? xtra : normal)->show();
    }
    if (outcome.OversizeReset) {
        xtraLarge_->ShowOversizePosition(work_.XXLBar.Position);
        ApplyGrid(outcome.Grid);
    }
    UpdateLabels();
    ShowZoomOf(ShownViewer());
    xtraViewer_->viewport()->update();
    ShowMosaicActions();
    // The two groups differ in height: the window follows the one shown, once the layouts have
    // taken in the switch.
    if (work_.Activated) QTimer::singleShot(0, this, &MainWindow::FitWindow);
}

void MainWindow::AutoBoxClick(bool autoEnhance, int level) {
    work_.XtraAutoEnhance = autoEnhance;
    work_.XtraLevelButton = level;
    AutoBoxSet(work_);
}

void MainWindow::ShowXtraControls() {
    xtraLarge_->ShowAutoEnhance(work_.XtraAutoEnhance, work_.XtraLevelButton);
}

ScrollingPictureView* MainWindow::ShownViewer() const {
    if (work_.XtraLargeOn) return xtraViewer_;
    return viewer_;
}

void MainWindow::ShowZoomOf(const ScrollingPictureView* view) {
    viewerControls_->ShowZoom(Round(view->Scale() * 100));
}

RenderOutcome MainWindow::RunXtraRenderer(const RenderHooks& hooks) {
    // Only the Xtra large picture may take memory meanwhile: no reduced copies in either viewer.
    viewer_->PicturesChanged();
    xtraViewer_->SetReducedCopies(false);
    RenderOutcome outcome = RenderXtraLarge(work_, xtraViewer_->XtraPicture(), hooks);
    xtraViewer_->SetReducedCopies(true);
    return outcome;
}

void MainWindow::ApplyXtraRender(const RenderOutcome& outcome) {
    // The main viewer's pictures were released; the source may have been read again.
    viewer_->PicturesChanged();
    xtraViewer_->PicturesChanged();
    if (outcome.SourceReloaded) ApplyPictureLoad(outcome.Reload);
    if (outcome.MosaicDrawn) {
        enhancement_->Show(ShownPicture::Mosaic);
        ViewerToggle();
    }
    if (outcome.Finished) {
        const QSize view = xtraViewer_->viewport()->size();
        const int minimum =
            XtraZoomMinimum(view.width(), view.height(), {work_.GridColumns, work_.GridRows},
                            work_.TileWidth, work_.TileHeight);
        viewerControls_->SetZoomMinimum(std::clamp(minimum, 1, viewerControls_->ZoomMaximum()));
        ZoomBar(ZoomSource::Fit);
    }
    UpdateLabels();
}

}  // namespace tz
