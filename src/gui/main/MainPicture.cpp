// The source picture: loading it with or without the open dialog, a dropped file, the grid
// computation behind the tile size, amount and oversize bars, and the colour match.
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include "base/Rounding.h"

#include "gui/common/Icons.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PreparationPanel.h"
#include "gui/main/Viewer.h"
#include "gui/main/ViewerControls.h"
#include "gui/main/XtraViewer.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/Texts.h"
#include "viewer/ViewZoom.h"
#include "workspace/Settings.h"

namespace tz {
namespace {

// The open dialog's filter: every type the picture reader decodes, together, then one by one.
QString PictureFilter() {
    const char* types[][2] = {{"JPEG Image File", "*.jpg;*.jpeg"},
                              {"Portable Network Graphics", "*.png"},
                              {"Bitmaps", "*.bmp"},
                              {"TIFF Image File", "*.tiff;*.tif"},
                              {"GIF Image", "*.gif"},
                              {"WebP Image", "*.webp"}};
    QStringList all, entries;
    for (const auto& [name, patterns] : types) {
        const QString list = QString::fromLatin1(patterns);
        all << list;
        entries << QString("%1 (%2)").arg(QString::fromLatin1(name), list.split(';').join(' '));
    }
    const QString joined = all.join(';');
    return QString("All Image Files (%1);;All Files (*.*);;%2")
        .arg(joined.split(';').join(' '), entries.join(";;"));
}

}  // namespace

PictureLoadOptions MainWindow::PictureOptions() {
    const QSize view = viewer_->viewport()->size();
    return {view.width(), view.height(), GridHooks()};
}

void MainWindow::LoadPictureClick() {
    const QString file = FileDialogs.OpenFile(QString(), lastPictureFile_, PictureFilter());
    if (file.isEmpty()) return;
    lastPictureFile_ = file;
    if (!OpenSourcePicture(file.toStdString(), MessageText(Message::PictureNotLoaded))) return;
    WriteSetting(work_, kSettingsSection, "SourceFile", work_.SourceFile, kTextSetting, 0, false);
}

Status MainWindow::LoadSourcePicture() {
    return OpenSourcePicture(work_.SourceFile, MessageText(Message::PictureNotLoaded));
}

Status MainWindow::OpenSourcePicture(const std::string& file, const std::string& failureText) {
    const PictureLoadOutcome outcome = LoadPicture(work_, file, PictureOptions());
    if (!outcome.Result) {
        work_.Front->ShowWarning(failureText + "\n" + file + ": " + outcome.Result.message());
        return outcome.Result;
    }
    ApplyPictureLoad(outcome);
    return outcome.Result;
}

void MainWindow::ApplyPictureLoad(const PictureLoadOutcome& outcome) {
    // The Xtra large viewer shows the new picture too, never a mosaic of the one before.
    xtraViewer_->XtraPicture().Assign(work_.SourcePicture);
    xtraViewer_->PicturesChanged();
    viewer_->PicturesChanged();
    enhancement_->Show(ShownPicture::Original);
    ViewerToggle();
    if (outcome.ResetEnhancementGroup) {
        enhancement_->ResetCaption();
        SetEnhanceRole(std::nullopt);
    }
    preparation_->ShowPictureSize(FromUtf8(outcome.SizeLabel));
    ZoomToPicture();
    setWindowTitle(FromUtf8(outcome.Caption));
    ApplyGrid(outcome.Grid);
    // The colour match belongs to the picture: the figure and plots are made anew for it (the
    // first activation makes them once the library is loaded too).
    if (work_.Activated) RunColourMatch(true, false);
    ShowMosaicActions();
}

void MainWindow::ZoomToPicture() {
    if (work_.SourceWidth <= 0 || work_.SourceHeight <= 0) return;
    const QSize view = viewer_->viewport()->size();
    const double scale =
        FitPictureScale(view.width(), view.height(), work_.SourceWidth, work_.SourceHeight);
    viewer_->SetScale(scale);
    viewer_->SetFit(ZoomFit::Picture);
    viewerControls_->ShowZoom(Round(100 * scale));
    // In Xtra large mode the bar keeps showing the Xtra large viewer's zoom.
    if (work_.XtraLargeOn) ShowZoomOf(xtraViewer_);
}

void MainWindow::DropFileTargetDrop(const QStringList& files) {
    if (files.size() > 1) {
        work_.Front->ShowInformation(InterfaceText(TextId::DropOneFileOnly));
        return;
    }
    if (files.isEmpty()) return;
    lastPictureFile_ = files.front();
    if (!OpenSourcePicture(files.front().toStdString(), InterfaceText(TextId::UnsupportedImage)))
        return;
    WriteSetting(work_, kSettingsSection, "SourceFile", work_.SourceFile, kTextSetting, 0, false);
}

bool MainWindow::MatchPageShowing() const {
    if (!toolbox_ || !toolbox_->isVisible()) return false;
    const int page = toolbox_->Pages()->currentIndex();
    return page == 2 || page == 3;
}

SetSizeHooks MainWindow::GridHooks() {
    return {[this] { UpdateLabels(); }, [this] { return MatchPageShowing(); },
            [this] { RunColourMatch(true, false); }};
}

void MainWindow::SetSizeChanged() {
    ApplyGrid(SetSize(work_, GridHooks()));
}

void MainWindow::ApplyGrid(const SetSizeOutcome& outcome) {
    if (outcome.ResetEnhanceButton) SetEnhanceRole(EnhanceButtonRole::AutoEnhance);
    if (outcome.SizeLabelChecked) {
        creation_->ShowTileSizeWarning(outcome.SizeLabelRed);
    }
    if (!outcome.Result) work_.Front->ShowWarning(outcome.Result.message());
    viewer_->PicturesChanged();
    ShowMosaicActions();
}

void MainWindow::RunColourMatch(bool source, bool library) {
    // The toolbox keeps the one analysis: it draws the plots and puts the figure into Label17.
    if (toolbox_) (void)toolbox_->RunColourMatch(source, library);
}

}  // namespace tz
