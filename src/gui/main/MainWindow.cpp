#include "gui/main/MainWindow.h"
#include "gui/main/CreationPanel.h"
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
#include "gui/help/AboutForm.h"
#include "gui/help/TipForm.h"
#include "gui/library/NewLibrary.h"
#include "gui/main/Viewer.h"
#include "gui/main/XtraViewer.h"
#include "gui/print/PrintOptions.h"
#include "gui/toolbox/Tools.h"
#include "gui/update/UpdateForm.h"
#include "lang/Texts.h"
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
    InstallFrontEnd(&frontEnd_);
    BuildControls();
    menu_ = new MainMenu(this);
    statusBar_ = new MainStatusBar;
    setStatusBar(statusBar_);
    connect(statusBar_, &MainStatusBar::ClockTicked, this, &MainWindow::ShowDateTime);
    statusBar_->Attach(frontEnd_, this);
    ConnectControls();
    FormCreate();
}

MainWindow::~MainWindow() {
    work_.Log.SetObserver(nullptr);
    InstallFrontEnd(nullptr);
}

void MainWindow::FormCreate() {
    // The Workspace starts with its initial values; the core makes folders and reads the
    // start-up settings.
    const Status prepared = PrepareWorkspace(work_);
    const Status language = LoadLanguage(work_);  // the texts of the messages below
    if (!prepared)
        startupProblems_.push_back(MessageText(Message::DataFolderReadOnly) + "\n" +
                                   prepared.message());
    if (!language)
        startupProblems_.push_back(MessageText(Message::LanguageNotRead) + "\n" +
                                   language.message());
    ApplyMainTexts();
    CurrentFrontEnd().PumpMessages();
    CreatePicturesAndLayers();
    resize(ScaleSize(1013), ScaleSize(649));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        PlaceInsideScreen(this, screen->availableGeometry().center() - rect().center());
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
    work_.MosaicLayer.Visible = false;
    viewer_->PicturesChanged();
}

void MainWindow::CreateOtherWindows() {
    form2_ = new TForm2(work_, this);
    form3_ = new TForm3(work_, this);
    form4_ = new TForm4(work_, this);
    form5_ = new TForm5(this);
    form6_ = new TForm6(this);
    form7_ = new TForm7(this);
    form3_->OnPreferencesChanged = [this](QCheckBox*) { PreferencesChanged(); };
    form3_->OnApplyTexts = [this] { ApplyAllTexts(); };
    ConnectHelpActions();
    ConnectNewLibraryWindow();
}

void MainWindow::ApplyAllTexts() {
    ApplyMainTexts();
    if (form2_) form2_->ApplyWindowTexts();
    if (form3_) form3_->ApplyWindowTexts();
    if (form4_) form4_->ApplyWindowTexts();
    ShowFigures();
}

void MainWindow::FormActivate() {
    if (work_.Activated || activating_ || !form3_) return;
    activating_ = true;
    form3_->ApplyWindowTexts();
    form3_->ListLanguages();
    ReadPreferences(work_);
    form3_->ShowPreferences();
    PreferencesChanged();
    form3_->ShowMatchPage();
    form3_->ListVisualStyles();
    ReadStyleColours(work_);
    viewer_->SetBackground(QColor::fromRgb(work_.StyleFaceColour));
    xtraViewer_->SetBackground(QColor::fromRgb(work_.StyleFaceColour));
    for (const std::string& problem : startupProblems_)
        CurrentFrontEnd().ShowWarning(problem);
    LoadStartupFiles();
    if (work_.SourcePicture.Empty() || work_.GridColumns <= 0 || work_.GridRows <= 0) {
        work_.GridPicture.Clear();
    } else {
        ResampleInto(work_.SourcePicture, work_.GridPicture, work_.GridColumns, work_.GridRows,
                     ResampleFilter::FastLinear);
    }
    RunColourMatch(work_.Prefs.AutoOpenImage, true);
    ShowDateTime();
    lastPictureFile_ = FromUtf8(work_.SourceFile);
    ShowMemoryFigures();
    FitWindow();
    UpdateLabels();
    statusBar_->ShowProgress(false);
    work_.Activated = true;
    LayoutStatusBar();
    ShowMosaicActions();
}

void MainWindow::LoadStartupFiles() {
    std::string message;
    CurrentFrontEnd().SetStatus(InterfaceText(29));
    if (work_.Prefs.AutoOpenImage) {
        const PictureLoadOutcome picture = LoadStartupPicture(work_, PictureOptions(), message);
        if (picture.Result) ApplyPictureLoad(picture);
        if (!message.empty()) CurrentFrontEnd().ShowInformation(message);
    }
    form2_->PaintManualSizeField(QColor::fromRgb(work_.StyleFaceColour));
    CurrentFrontEnd().SetStatus(InterfaceText(30));
    (void)LoadStartupLibrary(work_, LibraryAnalysisHooks(), message);
    ApplyLibrary();
    if (!message.empty()) CurrentFrontEnd().ShowWarning(message);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    if (event->type() == QEvent::PaletteChange && work_.Activated) {
        ReadStyleColours(work_);
        viewer_->SetBackground(QColor::fromRgb(work_.StyleFaceColour));
        xtraViewer_->SetBackground(QColor::fromRgb(work_.StyleFaceColour));
        // Colours chosen for the style before follow the new one.
        creation_->FollowStyle();
        if (form2_) form2_->PaintManualSizeField(QColor::fromRgb(work_.StyleFaceColour));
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
         std::initializer_list<QWidget*>{form2_, form3_, form4_, form5_, form6_, form7_})
        if (form) form->hide();
    QMainWindow::closeEvent(event);
}

void MainWindow::ExitClick() {
    CleanUpAtExit();
    close();
    QApplication::quit();
}

}  // namespace tz
