/*
 * Builds the main window and runs its life: the constructor makes the controls, menu and status
 * bar, then FormCreate prepares the Workspace, loads the language and sizes and centres the
 * window. CreateOtherWindows must be called afterwards to make the six hidden secondary windows.
 * FormActivate then runs the first activation once, reached from changeEvent or from a zero timer
 * in showEvent: it reads preferences, reports start-up problems and loads the start-up picture and
 * library. work_.Created and work_.Activated gate the later handlers. Closing or Exit cleans up
 * the Workspace and hides the other windows.
 */
#include "gui/main/MainWindow.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MainStatusBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "base/ScaleSize.h"
#include "gui/common/VisualStyles.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/help/AboutWindow.h"
#include "gui/help/InformationWindow.h"
#include "gui/library/NewLibraryWindow.h"
#include "gui/main/Viewer.h"
#include "gui/main/ViewerControls.h"
#include "gui/main/XtraViewer.h"
#include "gui/print/PrintOptionsDialog.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "gui/update/UpdateWindow.h"
#include "lang/NoticeText.h"
#include "library/StartupFiles.h"
#include "resample/Resample.h"
#include "workspace/LanguageIO.h"
#include "workspace/MemoryFigures.h"
#include "workspace/Preferences.h"
#include "workspace/Startup.h"

namespace tz {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    setWindowTitle("Tessarin Zudi 1.0");
    // Set before BuildControls and FormCreate, since FormCreate calls through work_.Front.
    work_.Front = &frontEnd_;
    BuildControls();
    menu_ = new MainMenu(this);
    statusBar_ = new MainStatusBar;
    setStatusBar(statusBar_);
    connect(statusBar_, &MainStatusBar::ClockTicked, this, &MainWindow::ShowDateTime);
    statusBar_->Attach(frontEnd_, this);
    // ConnectControls connects menu_'s signals, so it must follow the menu's creation.
    ConnectControls();
    FormCreate();
}

MainWindow::~MainWindow() {
    work_.Log.SetObserver(nullptr);
}

void MainWindow::FormCreate() {
    // The Workspace starts with its initial values; the core makes folders and reads the
    // start-up settings.
    const Status prepared = PrepareWorkspace(work_);
    const Status language = LoadLanguage(work_);  // the texts of the messages below
    // Problems are kept, not shown: the window is not up yet, and FormActivate shows each one as a
    // warning, the message text and the status's reason on separate lines.
    if (!prepared)
        startupProblems_.push_back(MessageText(Message::DataFolderReadOnly) + "\n" +
                                   prepared.message());
    if (!language)
        startupProblems_.push_back(MessageText(Message::LanguageNotRead) + "\n" +
                                   language.message());
    ApplyMainTexts();
    work_.Front->PumpMessages();
    // Needs the viewer from BuildControls; the layers take the viewport's size as it is now,
    // before the resize below.
    CreatePicturesAndLayers();
    resize(ScaleSize(1013), ScaleSize(649));
    // With no primary screen the window keeps its place. Otherwise the top-left is the screen's
    // centre minus the window's: a 1920x1040 screen at the origin (centre 959,519) and a 1013x649
    // window (centre 506,324) give 453,195.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        PlaceInsideScreen(this, screen->availableGeometry().center() - rect().center());
    // Set last, so resizes made during construction skip the status bar's layout.
    work_.Created = true;
}

void MainWindow::CreatePicturesAndLayers() {
    // The pictures are created empty with the Workspace; the layers get bitmaps of the viewer's
    // size, transparent.
    const QSize view = viewer_->viewport()->size();
    for (ViewerLayer* layer : {&work_.MosaicLayer, &work_.GridLayer, &work_.OverlayLayer}) {
        layer->Bitmap.SetSize(view.width(), view.height(), PixelFormat::Bgra32);
        layer->Bitmap.Fill(0, 0, 0, 0);
    }
    // There is no mosaic yet; ViewerToggle shows this layer for the Mosaic and Enhanced views.
    work_.MosaicLayer.Visible = false;
    viewer_->PicturesChanged();
}

void MainWindow::CreateOtherWindows() {
    newLibraryWindow_ = new NewLibraryWindow(work_, this);
    toolbox_ = new ToolboxWindow(work_, this);
    printOptions_ = new PrintOptionsDialog(this);
    informationWindow_ = new InformationWindow(this);
    updateWindow_ = new UpdateWindow(this);
    aboutWindow_ = new AboutWindow(*work_.Front, this);
    connect(toolbox_, &ToolboxWindow::PreferencesChanged, this, &MainWindow::PreferencesChanged);
    connect(toolbox_, &ToolboxWindow::LanguageChanged, this, &MainWindow::ApplyAllTexts);
    connect(toolbox_, &ToolboxWindow::MainMatchTextChanged, enhancement_,
            &EnhancementPanel::ShowColourMatch);
    connect(printOptions_, &PrintOptionsDialog::PrintRequested, this, &MainWindow::PrintAsChosen);
    ConnectHelpActions();
    ConnectNewLibraryWindow();
}

void MainWindow::ApplyAllTexts() {
    ApplyMainTexts();
    // The other windows exist only once CreateOtherWindows has run, so each is checked.
    if (newLibraryWindow_) newLibraryWindow_->ApplyWindowTexts();
    if (toolbox_) toolbox_->ApplyWindowTexts();
    if (printOptions_) printOptions_->ApplyWindowTexts();
    ShowFigures();
}

void MainWindow::FormActivate() {
    // Returns once activated, while the first activation runs, and before CreateOtherWindows has
    // made the toolbox.
    if (work_.Activated || activating_ || !toolbox_) return;
    activating_ = true;
    toolbox_->ApplyWindowTexts();
    toolbox_->ListLanguages();
    ReadPreferences(work_);
    toolbox_->ShowPreferences();
    // The toolbox shows the preferences just read, then the main window applies its part of them.
    PreferencesChanged();
    toolbox_->ShowMatchPage();
    toolbox_->ListVisualStyles();
    ReadStyleColours(work_);
    viewer_->SetBackground(QColor::fromRgb(work_.StyleFaceColour));
    xtraViewer_->SetBackground(QColor::fromRgb(work_.StyleFaceColour));
    for (const std::string& problem : startupProblems_)
        work_.Front->ShowWarning(problem);
    LoadStartupFiles();
    // With no source picture or a grid with no columns or rows the grid picture is cleared;
    // otherwise the source is resampled to GridColumns by GridRows.
    if (work_.SourcePicture.Empty() || work_.GridColumns <= 0 || work_.GridRows <= 0) {
        work_.GridPicture.Clear();
    } else {
        ResampleInto(work_.SourcePicture, work_.GridPicture, work_.GridColumns, work_.GridRows,
                     ResampleFilter::FastLinear);
    }
    // The source side is matched only when the picture was opened automatically.
    RunColourMatch(work_.Prefs.AutoOpenImage, true);
    ShowDateTime();
    lastPictureFile_ = FromUtf8(work_.SourceFile);
    ShowMemoryFigures(*work_.Front);
    // Runs while Activated is still false, so FitWindow sizes the toolbox to the window's height
    // instead of fitting it to its page.
    FitWindow();
    UpdateLabels();
    statusBar_->ShowProgress(false);
    work_.Activated = true;
    LayoutStatusBar();
    ShowMosaicActions();
}

void MainWindow::LoadStartupFiles() {
    work_.Front->SetStatus(InterfaceText(TextId::LoadingSourceImage));
    if (work_.Prefs.AutoOpenImage) {
        const PictureLoadOutcome picture = LoadStartupPicture(work_, PictureOptions());
        // The picture is applied only on success, but its notices are shown either way.
        if (picture.Result) ApplyPictureLoad(picture);
        ShowNotices(*work_.Front, picture.Result);
    }
    newLibraryWindow_->PaintManualSizeField(QColor::fromRgb(work_.StyleFaceColour));
    work_.Front->SetStatus(InterfaceText(TextId::LoadingLibrary));
    const Status library = LoadStartupLibrary(work_, LibraryAnalysisHooks());
    // The library is applied and its notices shown whatever the load returned.
    ApplyLibrary();
    ShowNotices(*work_.Front, library);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Every activation calls FormActivate; its guards turn the later calls into no-ops.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    // The window system too may switch full screen on or off.
    if (event->type() == QEvent::WindowStateChange) viewerControls_->ShowFullScreen(isFullScreen());
    // Only after activation, since FormActivate reads the first style colours itself.
    if (event->type() == QEvent::PaletteChange && work_.Activated) {
        ReadStyleColours(work_);
        viewer_->SetBackground(QColor::fromRgb(work_.StyleFaceColour));
        xtraViewer_->SetBackground(QColor::fromRgb(work_.StyleFaceColour));
        // Colours chosen for the style before follow the new one.
        creation_->FollowStyle();
        if (newLibraryWindow_)
            newLibraryWindow_->PaintManualSizeField(QColor::fromRgb(work_.StyleFaceColour));
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    WatchScreenDensity();
    // Platforms without window activation still get the first activation once shown.
    if (!work_.Activated) QTimer::singleShot(0, this, &MainWindow::FormActivate);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (work_.Created) LayoutStatusBar();
}

void MainWindow::ShowDateTime() {
    // The status bar is laid out again only when ShowDateTime returns true.
    if (statusBar_->ShowDateTime(work_.Activated)) LayoutStatusBar();
}

void MainWindow::LayoutStatusBar() {
    if (work_.Created) statusBar_->LayOut(width());
}

void MainWindow::CleanUpAtExit() {
    ::tz::CleanUpAtExit(work_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    CleanUpAtExit();
    for (QWidget* form :
         std::initializer_list<QWidget*>{newLibraryWindow_, toolbox_, printOptions_,
                                         informationWindow_, updateWindow_, aboutWindow_})
        if (form) form->hide();
    QMainWindow::closeEvent(event);
}

void MainWindow::ExitClick() {
    CleanUpAtExit();
    close();
    QApplication::quit();
}

}  // namespace tz
