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
#include "gui/main/MainWindow.h"
#include "gui/main/PanelParts.h"
#include "gui/main/PreparationPanel.h"
#include "gui/main/XtraLargePanel.h"
#include "lang/Captions.h"
#include "lang/Texts.h"

namespace tz {

void MainWindow::ApplyMainTexts() {
    const std::pair<QMenu*, int> menus[] = {{file1_, 36},          {library1_, 37},
                                            {autoTessarize1_, 35}, {xtralarge1_, 49},
                                            {tools1_, 38},         {help1_, 132}};
    for (const auto& [menu, n] : menus)
        menu->setTitle(WithMnemonic(Caption(n)));
    const std::pair<QAction*, int> items[] = {
        {readsource1_, 74},  {loadproject1_, 67}, {savemosaic1_, 75},  {saveproject1_, 76},
        {printmosaic1_, 73}, {exit1_, 53},        {loadlibrary1_, 66}, {newlibrary1_, 69},
        {on1_, 71},          {off1_, 70},         {on2_, 71},          {off2_, 70},
        {toolBox1_, 72},     {chmHelp1_, 134},    {pdfHelp1_, 135},    {aboutus1_, 34},
        {updateBtn_, 133}};
    for (const auto& [item, n] : items)
        item->setText(WithMnemonic(Caption(n)));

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
