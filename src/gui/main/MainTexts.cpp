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
#include "gui/main/MainWindow.h"
#include "lang/Captions.h"
#include "lang/Texts.h"

namespace tz {
namespace {
QString Text(int n) {
    return FromUtf8(InterfaceText(n));
}
QString Padded(int n) {
    return FromUtf8(PadCaption(InterfaceText(n)));
}
}  // namespace

void MainWindow::ApplyMainTexts() {
    const std::pair<QMenu*, int> menus[] = {{file1_, 36},          {library1_, 37},
                                            {autoTessarize1_, 35}, {xtralarge1_, 49},
                                            {tools1_, 38},         {help1_, 132}};
    for (const auto& [menu, n] : menus)
        menu->setTitle(WithMnemonic(Text(n)));
    const std::pair<QAction*, int> items[] = {
        {readsource1_, 74},  {loadproject1_, 67}, {savemosaic1_, 75},  {saveproject1_, 76},
        {printmosaic1_, 73}, {exit1_, 53},        {loadlibrary1_, 66}, {newlibrary1_, 69},
        {on1_, 71},          {off1_, 70},         {on2_, 71},          {off2_, 70},
        {toolBox1_, 72},     {chmHelp1_, 134},    {pdfHelp1_, 135},    {aboutus1_, 34},
        {updateBtn_, 133}};
    for (const auto& [item, n] : items)
        item->setText(WithMnemonic(Text(n)));

    prepGroup_->setTitle(Padded(1));
    createGroup_->setTitle(Padded(2));
    enhanceGroup_->setTitle(Padded(3));
    autoGroup_->setTitle(Padded(49));
    rbOriginal_->setText(Text(4));
    rbMosaic_->setText(Text(5));
    rbEnhanced_->setText(Text(6));
    cbAutoEnhance_->setText(Text(39));
    const std::pair<QLabel*, int> labels[] = {
        {label17_, 46}, {label12_, 47}, {label21_, 48}, {label10_, 55}, {label11_, 56},
        {label14_, 57}, {label15_, 58}, {label2_, 60},  {label3_, 61},  {label5_, 62},
        {label6_, 63},  {label8_, 64},  {label9_, 65}};
    for (const auto& [label, n] : labels)
        label->setText(Text(n));
    label16_->setText(Text(40) + ": " + Text(59));
}

void MainWindow::ShowFigures() {
    if (!work_.SourcePicture.Empty())
        label12_->setText(FromUtf8(SourceSizeLabel(work_.SourceWidth, work_.SourceHeight)));
    ApplyLibrary();
    SetEnhanceRole(enhanceRole_);
    UpdateLabels();
    if (work_.Activated) RunColourMatch(true, true);
}

void MainWindow::ApplyMainHints() {
    QToolButton* buttons[] = {sourceBtn_, libraryBtn_, enhanceBtn_, startBtn_,
                              fitBtn_,    oneZoomBtn_, twoZoomBtn_, windowBtn_};
    for (int n = 1; n <= 8; ++n)
        buttons[n - 1]->setToolTip(PlainToolTip(FromUtf8(TooltipText(n))));
}

}  // namespace tz
