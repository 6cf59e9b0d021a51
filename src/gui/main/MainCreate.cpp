// The library and create commands of the main window, and the wiring of every command control.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

#include "base/Rounding.h"
#include "base/ScaleSize.h"
#include "engine/CurrentMosaic.h"
#include "gui/common/Icons.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainStatusBar.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PreparationPanel.h"
#include "gui/main/Viewer.h"
#include "gui/main/ViewerControls.h"
#include "gui/main/XtraViewer.h"
#include "lang/NoticeText.h"
#include "output/SaveMosaic.h"
#include "workspace/MemoryFigures.h"

namespace tz {

void MainWindow::ConnectCommands() {
    InstallQtDialogs();
    connect(preparation_, &PreparationPanel::SourcePictureClicked, this,
            &MainWindow::LoadPictureClick);
    connect(menu_, &MainMenu::LoadPictureChosen, this, &MainWindow::LoadPictureClick);
    connect(preparation_, &PreparationPanel::LibraryClicked, this,
            [this] { LoadLibraryClick(LibraryCaller::LibraryButton); });
    connect(menu_, &MainMenu::LoadLibraryChosen, this,
            [this] { LoadLibraryClick(LibraryCaller::LoadLibraryMenu); });
    connect(creation_, &CreationPanel::StartClicked, this, &MainWindow::StartProcessClick);
    connect(enhancement_, &EnhancementPanel::EnhanceClicked, this, &MainWindow::EnhanceClick);
    connect(menu_, &MainMenu::SaveMosaicChosen, this, &MainWindow::SaveMosaicClick);
    connect(menu_, &MainMenu::SaveProjectChosen, this, &MainWindow::SaveProjectClick);
    connect(menu_, &MainMenu::LoadProjectChosen, this, &MainWindow::LoadProjectClick);
    ConnectXtraLarge();
    ConnectSelfMosaic();
}

AnalysisHooks MainWindow::LibraryAnalysisHooks() {
    // The source side too when the grid changed since it was drawn: the figure compares both.
    return {[this] { RunColourMatch(work_.MatchStale, true); }, [this] { UpdateLabels(); }};
}

void MainWindow::LoadLibraryClick(LibraryCaller caller) {
    const QString file = FileDialogs.OpenFile("Open file", FromUtf8(work_.LibrariesFolder),
                                              "Tessarin Zudi libraries (*.tlc);;All files (*.*)");
    if (file.isEmpty()) return;
    ShowNotices(*work_.Front, LoadLibraryFile(caller, file.toStdString()));
}

Status MainWindow::LoadLibraryFile(LibraryCaller caller, const std::string& chosenFile) {
    const Status loaded = LoadLibrary(work_, caller, chosenFile, LibraryAnalysisHooks());
    ApplyLibrary();
    return loaded;
}

void MainWindow::ApplyLibrary() {
    // The name shows also for a rejected file; the bar's maximum follows the loaded tiles.
    if (!work_.LibraryName.empty()) {
        preparation_->ShowLibraryName(
            FromUtf8(InterfaceText(TextId::LibraryShort) + ": " + work_.LibraryName),
            ScaleSize(170));
    }
    creation_->SetTileSizeMaximum(work_.SizeBar.Max);
    // A tile size the new library does not reach moved the bar, and with it the grid.
    if (work_.Activated && work_.MatchStale) RunColourMatch(true, false);
}

void MainWindow::ShowRunning(bool running) {
    statusBar_->ShowProgress(running);
    creation_->ShowRunning(running);
    viewer_->setCursor(running ? Qt::WaitCursor : Qt::ArrowCursor);
    xtraViewer_->setCursor(running ? Qt::WaitCursor : Qt::ArrowCursor);
}

RenderHooks MainWindow::MakeRenderHooks() {
    RenderHooks hooks;
    hooks.ShowRunning = [this](bool running) { ShowRunning(running); };
    hooks.BlendBarHidden = [this] { return viewerControls_->BlendBarHidden(); };
    hooks.UndoEnhancement = [this] { UndoEnhancementClick(); };
    // A normal mosaic is saved with the dialog; an Xtra large one without, to the proposed name.
    hooks.AutoSave = [this] {
        if (work_.XtraLargeOn)
            ShowNotices(*work_.Front, AutoSaveXtraMosaic(work_, xtraViewer_->XtraPicture()));
        else
            SaveMosaicClick();
    };
    hooks.Analysis = LibraryAnalysisHooks();
    hooks.Reload = PictureOptions();
    hooks.LikenessReport = true;
    return hooks;
}

void MainWindow::StartProcessClick() {
    RenderHooks hooks = MakeRenderHooks();
    // The mode may be switched while the run lets messages through: what is shown afterwards
    // follows the renderer that ran.
    bool xtraRan = false;
    hooks.XtraLargeRenderer = [this, &hooks, &xtraRan] {
        xtraRan = true;
        return RunXtraRenderer(hooks);
    };
    const StartOutcome outcome = StartProcess(work_, hooks);
    ShowNotices(*work_.Front, outcome.Refusal);
    if (outcome.EnhanceButtonReady) SetEnhanceRole(EnhanceButtonRole::AutoEnhance);
    if (outcome.Verdict == StartVerdict::Started) {
        if (xtraRan) {
            ApplyXtraRender(outcome.Render);
        } else {
            ApplyRender(outcome.Render);
        }
    }
    ShowMosaicActions();
    ShowOutcome(*work_.Front, outcome.Render.Result);
}

void MainWindow::ShowMosaicActions() {
    const MosaicActions actions = AvailableMosaicActions(work_);
    enhancement_->SetViewsEnabled(actions.Views);
    // Without a mosaic the viewer shows the picture; Xtra large mode has its own viewer.
    if (!actions.Views && !work_.XtraLargeOn && enhancement_->Shown() != ShownPicture::Original) {
        enhancement_->Show(ShownPicture::Original);
        ViewerToggle();
    }
    const bool undoOrStop =
        enhanceRole_ == EnhanceButtonRole::Undo || enhanceRole_ == EnhanceButtonRole::Stop;
    enhancement_->SetEnhanceEnabled(actions.Enhance || (actions.Views && undoOrStop));
    menu_->SetPrintEnabled(actions.Print);
}

void MainWindow::ApplyRender(const RenderOutcome& outcome) {
    viewer_->PicturesChanged();
    if (outcome.SourceReloaded) ApplyPictureLoad(outcome.Reload);
    if (outcome.MosaicDrawn) enhancement_->Show(ShownPicture::Mosaic);
    ViewerToggle();
    if (outcome.Finished) {
        // The zoom bar may go down to 40 % of the enlarged source's fit.
        const QSize view = viewer_->viewport()->size();
        const Picture& source = work_.SourcePicture;
        if (!source.Empty()) {
            const double fit = std::min(double(view.width()) / source.Width(),
                                        double(view.height()) / source.Height());
            viewerControls_->SetZoomMinimum(std::max(1, Round(40 * fit)));
        }
        ZoomBar(ZoomSource::Fit);
        SetEnhanceRole(EnhanceButtonRole::AutoEnhance);
        UpdateLabels();
    }
    viewer_->viewport()->update();
}

}  // namespace tz
