// The current language's texts on the main window: each part sets its own, then the figures.
#include "engine/LoadPicture.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PreparationPanel.h"
#include "gui/main/ViewerControls.h"
#include "gui/main/XtraLargePanel.h"

namespace tz {

void MainWindow::ApplyMainTexts() {
    menu_->ApplyTexts();
    preparation_->ApplyTexts();
    creation_->ApplyTexts();
    enhancement_->ApplyTexts();
    xtraLarge_->ApplyTexts();
    viewerControls_->ApplyTexts();
}

void MainWindow::ShowFigures() {
    if (!work_.SourcePicture.Empty())
        preparation_->ShowPictureSize(
            FromUtf8(SourceSizeLabel(work_.SourceWidth, work_.SourceHeight)));
    ApplyLibrary();
    SetEnhanceRole(enhanceRole_);
    UpdateLabels();
    if (work_.Activated) RunColourMatch(true, true);
}

}  // namespace tz
