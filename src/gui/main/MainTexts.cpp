// The current language's texts on the main window's captions and button hints.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include "engine/LoadPicture.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PanelParts.h"
#include "gui/main/PreparationPanel.h"
#include "gui/main/XtraLargePanel.h"
#include "lang/Captions.h"
#include "lang/Texts.h"

namespace tz {

void MainWindow::ApplyMainTexts() {
    menu_->ApplyTexts();
    preparation_->ApplyTexts();
    creation_->ApplyTexts();
    enhancement_->ApplyTexts();
    xtraLarge_->ApplyTexts();
    const std::pair<QLabel*, int> labels[] = {{label11_, 56}, {label9_, 65}};
    for (const auto& [label, n] : labels)
        label->setText(Caption(n));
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

void MainWindow::ApplyMainHints() {
    const std::pair<QToolButton*, int> hints[] = {
        {fitBtn_, 5}, {oneZoomBtn_, 6}, {twoZoomBtn_, 7}, {windowBtn_, 8}};
    for (const auto& [button, n] : hints)
        SetHint(button, n);
}

}  // namespace tz
