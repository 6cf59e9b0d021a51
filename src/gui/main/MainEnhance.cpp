// The enhance button: Auto enhance, Stop while it runs, Undo after a finished run.
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include "gui/common/Icons.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/main/ViewerControls.h"
#include "lang/NoticeText.h"

namespace tz {

// A nullopt role leaves the button's face unchanged, and EnhanceClick then ignores clicks until a
// role is set.
void MainWindow::SetEnhanceRole(std::optional<EnhanceButtonRole> role) {
    enhanceRole_ = role;
    if (role) enhancement_->ShowRole(*role);
}

void MainWindow::EnhanceClick() {
    if (!enhanceRole_) return;
    switch (*enhanceRole_) {
        case EnhanceButtonRole::Stop:
            // In the Stop role the click only asks the workspace to abort; the running
            // enhancement's outcome reaches ApplyEnhance through its own call.
            AbortAutoEnhance(work_);
            return;
        case EnhanceButtonRole::Undo:
            UndoEnhancementClick();
            return;
        case EnhanceButtonRole::AutoEnhance:
            break;
    }
    // Switched to Stop before the run, so a click during it aborts instead of starting a second
    // run.
    SetEnhanceRole(EnhanceButtonRole::Stop);
    viewer_->setCursor(Qt::WaitCursor);
    EnhanceHooks hooks;
    hooks.Autosave = [this] { SaveMosaicClick(); };
    const EnhanceOutcome outcome = AutoEnhance(work_, hooks);
    viewer_->setCursor(Qt::ArrowCursor);
    ApplyEnhance(outcome);
}

void MainWindow::UndoEnhancementClick() {
    ApplyEnhance(UndoEnhancement(work_));
}

void MainWindow::ApplyEnhance(const EnhanceOutcome& outcome) {
    // An outcome that did not run changes neither the role nor the view.
    if (!outcome.Ran) return;
    SetEnhanceRole(outcome.ButtonRole);
    if (outcome.Aborted) {
        // A stopped run leaves the blend preview as it was before.
        ViewerToggle();
        Transparency();
    }
    viewer_->PicturesChanged();
    if (outcome.ShowEnhancedView) {
        enhancement_->Show(ShownPicture::Enhanced);
        ViewerToggle();
        viewerControls_->ShowBlendBar(false);
    }
    if (outcome.ReapplyView) ViewerToggle();
    // The blend bar returns only if the view is still Enhanced after the steps above.
    if (outcome.ShowBlendBarIfEnhancedView && enhancement_->Shown() == ShownPicture::Enhanced) {
        viewerControls_->ShowBlendBar(true);
    }
    if (outcome.UpdateCreationLabels) UpdateLabels();
    // Runs after the new role is set, because enhance enablement depends on Undo or Stop.
    ShowMosaicActions();
    ShowOutcome(*work_.Front, outcome.Result);
}

}  // namespace tz
