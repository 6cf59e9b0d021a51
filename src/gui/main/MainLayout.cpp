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
#include "gui/main/ViewerControls.h"
#include "gui/main/XtraLargePanel.h"
#include "gui/main/XtraViewer.h"

namespace tz {
namespace {

// Width in design pixels, passed through ScaleSize when the column is built. The viewer side gets
// whatever width remains.
constexpr int kLeftColumnWidth = 294;

}  // namespace

void MainWindow::BuildControls() {
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(ScaleSize(8), ScaleSize(6), ScaleSize(8), ScaleSize(4));
    layout->setSpacing(ScaleSize(8));
    layout->addWidget(BuildLeftColumn());
    // Only the viewer side stretches (factor 1), so all extra width goes to it while the left
    // column stays fixed.
    layout->addWidget(BuildViewerSide(), 1);
    setCentralWidget(central);
}

QWidget* MainWindow::BuildLeftColumn() {
    auto* leftColumn = Named(new QWidget, "Panel6");
    leftColumn->setFixedWidth(ScaleSize(kLeftColumnWidth));
    auto* column = new QVBoxLayout(leftColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ScaleSize(6));
    // The panel members are set only here, so they exist only after BuildControls has run.
    preparation_ = new PreparationPanel;
    column->addWidget(preparation_);
    creation_ = new CreationPanel(work_);
    column->addWidget(creation_);
    enhancement_ = new EnhancementPanel;
    column->addWidget(enhancement_);
    xtraLarge_ = new XtraLargePanel(work_.XXLBar);
    column->addWidget(xtraLarge_);
    // The trailing stretch keeps the four groups packed at the top when the window is taller than
    // they need.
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
    xtraViewer_ = Named(new XtraViewer, "ImgX");
    // The Xtra large viewer starts hidden. Both viewers have stretch 1, so whichever one is shown
    // fills the space above the controls.
    xtraViewer_->hide();
    layout->addWidget(xtraViewer_, 1);

    // Added without stretch, so the controls keep their natural height below the viewers.
    viewerControls_ = new ViewerControls(work_.BlendBar);
    layout->addWidget(viewerControls_);
    return side;
}

}  // namespace tz
