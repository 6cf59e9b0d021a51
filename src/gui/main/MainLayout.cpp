// The main window's controls: the left column with its four groups, the viewer with the zoom
// and blend bars below it.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PreparationPanel.h"
#include "gui/main/Viewer.h"
#include "gui/main/XtraLargePanel.h"
#include "gui/main/XtraViewer.h"

namespace tz {
namespace {

constexpr int kLeftColumnWidth = 294;

}  // namespace

void MainWindow::BuildControls() {
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(ScaleSize(8), ScaleSize(6), ScaleSize(8), ScaleSize(4));
    layout->setSpacing(ScaleSize(8));
    layout->addWidget(BuildLeftColumn());
    layout->addWidget(BuildViewerSide(), 1);
    setCentralWidget(central);
}

QWidget* MainWindow::BuildLeftColumn() {
    auto* leftColumn = Named(new QWidget, "Panel6");
    leftColumn->setFixedWidth(ScaleSize(kLeftColumnWidth));
    auto* column = new QVBoxLayout(leftColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ScaleSize(6));
    preparation_ = new PreparationPanel;
    column->addWidget(preparation_);
    creation_ = new CreationPanel(work_);
    column->addWidget(creation_);
    enhancement_ = new EnhancementPanel;
    column->addWidget(enhancement_);
    xtraLarge_ = new XtraLargePanel(work_.XXLBar);
    column->addWidget(xtraLarge_);
    column->addStretch(1);
    return leftColumn;
}

QWidget* MainWindow::BuildViewerSide() {
    auto* side = new QWidget;
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ScaleSize(4));
    viewer_ = Named(new Viewer(work_), "Viewer");
    layout->addWidget(viewer_, 1);
    imgX_ = Named(new XtraViewer, "ImgX");
    imgX_->hide();
    layout->addWidget(imgX_, 1);

    label9_ = MakeLabel("Label9", "Zoom");
    viewBar_ = MakeBar("ViewBar", work_.ViewBar, 1, 10);
    viewBar_->setFixedWidth(ScaleSize(160));
    const int side20 = ScaleSize(20);
    fitBtn_ = MakeImageButton("FitBtn", IconKind::Fit, side20);
    oneZoomBtn_ = MakeImageButton("OneZoomBtn", IconKind::OneX, side20);
    twoZoomBtn_ = MakeImageButton("TwoZoomBtn", IconKind::TwoX, side20);
    zoomPanel_ = Named(new QWidget, "ZoomPanel");
    auto* zoomButtons = new QHBoxLayout(zoomPanel_);
    zoomButtons->setContentsMargins(0, 0, 0, 0);
    zoomButtons->setSpacing(ScaleSize(2));
    for (QToolButton* button : {fitBtn_, oneZoomBtn_, twoZoomBtn_})
        zoomButtons->addWidget(button);
    label11_ = MakeLabel("Label11", "Enhance");
    blendBar_ = MakeBar("BlendBar", work_.BlendBar, 5, 10);
    blendBar_->setFixedWidth(ScaleSize(160));
    label11_->hide();
    blendBar_->hide();
    windowBtn_ = MakeImageButton("WindowBtn", IconKind::FulMon, ScaleSize(24));

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(label9_);
    bottom->addSpacing(ScaleSize(16));
    bottom->addWidget(viewBar_);
    bottom->addSpacing(ScaleSize(12));
    bottom->addWidget(zoomPanel_);
    bottom->addStretch(1);
    bottom->addWidget(label11_);
    bottom->addSpacing(ScaleSize(8));
    bottom->addWidget(blendBar_);
    bottom->addSpacing(ScaleSize(8));
    bottom->addWidget(windowBtn_);
    layout->addLayout(bottom);
    return side;
}

}  // namespace tz
