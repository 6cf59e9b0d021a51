// The Creation labels and the main window's share of the Preferences.
#include <QLabel>
#include <QPalette>

#include <cstdio>

#include "base/Rounding.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainWindow.h"
#include "gui/main/XtraLargePanel.h"
#include "lang/Texts.h"

namespace tz {

void MainWindow::UpdateLabels() {
    for (CreationBar bar : kCreationBars)
        creation_->ShowPosition(bar, (work_.*WorkspaceBar(bar)).Position);
    xtraLarge_->ShowOversizeValue(work_.XXLBar.Position);
    creation_->ShowGridSize(QString("%1: %2x%3 %4")
                                .arg(FromUtf8(InterfaceText(TextId::PictureSize)))
                                .arg(work_.GridColumns)
                                .arg(work_.GridRows)
                                .arg(FromUtf8(InterfaceText(TextId::TilesUnit))));
    const double width = double(work_.GridColumns) * work_.TileWidth;
    const double height = double(work_.GridRows) * work_.TileHeight;
    char text[160];
    std::snprintf(text, sizeof text, " %s: %2.1f Mpix", InterfaceText(TextId::Mosaic).c_str(),
                  width * height / 1000000);
    work_.Front->SetStatus(text);
    std::snprintf(text, sizeof text, "%s: %d Mb",
                  InterfaceText(TextId::EstimatedBitmapSize).c_str(),
                  Round(width / 956 * height / 956 * 3));
    xtraLarge_->ShowBitmapSize(FromUtf8(text));
}

void MainWindow::CreationBarMoved(CreationBar bar, int position) {
    (work_.*WorkspaceBar(bar)).Position = position;
    // Tile size and amount change the grid; quality and distance only the labels.
    if (bar == CreationBar::TileSize || bar == CreationBar::Amount) {
        SetSizeChanged();
    } else {
        UpdateLabels();
    }
}

void MainWindow::PreferencesChanged() {
    // The "Color match" label is in the text colour while the automatic match is on, greyed
    // (the style's colour of an inactive text) otherwise.
    enhancement_->SetColourMatchActive(work_.Prefs.AutoPictureMatch);
}

}  // namespace tz
