// The file commands of the main window: save mosaic, save and load project, and the dialogs
// they ask (replaceable through FileDialogs).
#include <QAction>
#include <QDesktopServices>
#include <QInputDialog>
#include <QScrollBar>

#include "gui/common/FileChooser.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/MainWindow.h"
#include "gui/main/ViewerControls.h"
#include "gui/main/XtraLargePanel.h"
#include "gui/main/XtraViewer.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/NoticeText.h"
#include "workspace/MemoryFigures.h"

namespace tz {
namespace {

// Qt filter syntax: the entries are separated by ";;", and the first one offers every listed
// extension at once.
const char* const kMosaicFilter =
    "All Image Files (*.jpeg *.jpg *.png *.bmp *.tif *.tiff *.webp);;JPEG Image (*.jpeg *.jpg);;"
    "Portable Network Graphics (*.png);;Windows Bitmap (*.bmp);;TIFF Image (*.tif *.tiff);;"
    "WebP Image (*.webp)";

}  // namespace

// Fills the replaceable hooks with Qt dialogs; ConnectCommands calls it first, so any command that
// uses FileDialogs or OpenExternally finds them set.
void MainWindow::InstallQtDialogs() {
    OpenExternally = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    FileDialogs.OpenFile = [this](const QString& caption, const QString& start,
                                  const QString& filter) {
        // Returns an empty QString on cancel, which LoadLibraryClick and LoadProjectClick test.
        return ChooseFileToOpen(this, caption, start, filter);
    };
    FileDialogs.SaveFile = [this](const std::string& proposed,
                                  const std::string& folder) -> std::optional<std::string> {
        // Qt's save dialog asks before it replaces an existing file.
        const QString file = ChooseFileToSave(this, QString(), FromUtf8(folder + "/" + proposed),
                                              QString::fromLatin1(kMosaicFilter));
        // Cancel turns into nullopt, so the save sees no file chosen.
        if (file.isEmpty()) return std::nullopt;
        return file.toStdString();
    };
    FileDialogs.Poster = [this](const PosterDialogInput& input) {
        return PosterDialog::Ask(input, this);
    };
    FileDialogs.ProjectName = [this](const std::string& caption, const std::string& prompt,
                                     const std::string& preset) -> std::optional<std::string> {
        bool confirmed = false;
        const QString name = QInputDialog::getText(this, FromUtf8(caption), FromUtf8(prompt),
                                                   QLineEdit::Normal, FromUtf8(preset), &confirmed);
        // Cancel gives nullopt even if text was typed; an accepted empty field returns an empty
        // name.
        if (!confirmed) return std::nullopt;
        return name.toStdString();
    };
    FileDialogs.Print = [this](QPrinter& printer, int pageCount) {
        return RunQtPrintDialog(printer, pageCount, this);
    };
}

void MainWindow::SaveMosaicClick() {
    // In Xtra large mode the mosaic is the Xtra large viewer's picture.
    const Status saved = SaveMosaic(work_, FileDialogs.SaveFile, &xtraViewer_->XtraPicture());
    // Labels are refreshed whether or not the save succeeded.
    UpdateLabels();
    ShowNotices(*work_.Front, saved);
}

void MainWindow::SaveProjectClick() {
    ShowNotices(*work_.Front, SaveProject(work_, FileDialogs.ProjectName));
}

void MainWindow::LoadProjectClick() {
    const QString file = FileDialogs.OpenFile("Open file", FromUtf8(work_.ProjectsFolder),
                                              "Tessarin projects (*.set);;All files (*.*)");
    if (file.isEmpty()) return;
    ShowNotices(*work_.Front, LoadProject(work_, file.toStdString(), MakeProjectHooks()));
}

ProjectHooks MainWindow::MakeProjectHooks() {
    ProjectHooks hooks;
    // The Workspace field is matched by member-pointer comparison against each CreationBar's
    // mirror and against XXLBar and BlendBar. Setting a control fires its own handler; for
    // example, a creation bar runs CreationBarMoved. A position equal to the control's current
    // value emits nothing.
    hooks.BarMoved = [this](BarValue Workspace::*bar) {
        // The control's own change handler runs the grid computation, labels or blending.
        const int position = (work_.*bar).Position;
        for (CreationBar creationBar : kCreationBars)
            if (WorkspaceBar(creationBar) == bar) creation_->SetBarPosition(creationBar, position);
        if (bar == &Workspace::XXLBar) xtraLarge_->SetOversize(position);
        if (bar == &Workspace::BlendBar) viewerControls_->SetBlendPosition(position);
    };
    hooks.XtraLarge = [this](bool on) { XtraLargeSwitch(on); };
    hooks.ResetEnhanceButton = [this] { SetEnhanceRole(EnhanceButtonRole::AutoEnhance); };
    hooks.LoadLibrary = [this] { return LoadLibraryFile(LibraryCaller::Project); };
    hooks.LoadPicture = [this] { return LoadSourcePicture(); };
    // The preferences panel is refreshed only if the toolbox exists, and the labels, memory
    // figures and actions are refreshed after it.
    hooks.Refresh = [this] {
        if (toolbox_) toolbox_->ShowPreferences();
        ShowXtraControls();
        UpdateLabels();
        ShowMemoryFigures(*work_.Front);
        ShowMosaicActions();
    };
    return hooks;
}

}  // namespace tz
