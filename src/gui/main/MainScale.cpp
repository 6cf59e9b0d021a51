/*
 * Keeps the interface scale in step with the screen's logical density. WatchScreenDensity connects
 * once per native window to density and screen changes. Each change that yields a new factor goes
 * to StyledFormChangeScale, which sets the global factor, has the four panels follow it and logs
 * the new value.
 */
#include <QScreen>
#include <QWindow>
#include <cstdio>

#include "base/ScaleSize.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PreparationPanel.h"
#include "gui/main/ViewerControls.h"
#include "lang/Texts.h"
#include "workspace/LogbookActions.h"

namespace tz {

namespace {

// Design sizes are made at 96 dots per inch.
double DensityFactor(const QScreen* screen) {
    // A 144 dpi screen gives 1.5. With no screen the factor is 1.
    return screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
}

}  // namespace

void MainWindow::WatchScreenDensity() {
    QWindow* window = windowHandle();
    // The property on the native window marks it as watched, so repeated calls add no duplicate
    // connections. Without a native handle nothing is watched.
    if (!window || window->property("tzDensityWatched").toBool()) return;
    window->setProperty("tzDensityWatched", true);
    const auto follow = [this, window] {
        const double factor = DensityFactor(window->screen());
        // An unchanged factor, for example after moving to a screen of the same density, triggers
        // no rescale.
        if (factor != ScaleFactor()) StyledFormChangeScale(factor);
    };
    const auto watchScreen = [this, follow](QScreen* screen) {
        if (screen) connect(screen, &QScreen::logicalDotsPerInchChanged, this, follow);
    };
    watchScreen(window->screen());
    connect(window, &QWindow::screenChanged, this, [follow, watchScreen](QScreen* screen) {
        watchScreen(screen);
        // After a move the factor is checked at once, because the new screen's density may differ
        // without any density-change signal.
        follow();
    });
}

void MainWindow::StyledFormChangeScale(double factor) {
    // The global factor is set before the panels are told to follow it.
    SetScaleFactor(factor);
    preparation_->FollowScale();
    creation_->FollowScale();
    enhancement_->FollowScale();
    viewerControls_->FollowScale();
    char line[160];
    // snprintf cuts a text longer than the 160-byte buffer rather than overrunning it.
    std::snprintf(line, sizeof line, "%s: %.2f", InterfaceText(TextId::GuiScaleFactor).c_str(),
                  factor);
    AddLogLine(work_, line);
}

}  // namespace tz
