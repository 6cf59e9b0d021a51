#pragma once

#include <QMainWindow>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/LoadPicture.h"
#include "engine/StartProcess.h"
#include "enhance/AutoEnhance.h"
#include "gui/common/QtFrontEnd.h"
#include "gui/main/PosterDialog.h"
#include "gui/print/PrintJob.h"
#include "library/LibraryLoader.h"
#include "output/ProjectFile.h"
#include "output/SaveMosaic.h"
#include "workspace/Workspace.h"

class QUrl;
class QWidget;

namespace tz {

class CreationPanel;
class EnhancementPanel;
class MainMenu;
class MainStatusBar;
class PreparationPanel;
class ScrollingPictureView;
class Viewer;
class ViewerControls;
class XtraLargePanel;
class XtraViewer;
enum class CreationBar;
enum class ZoomSource;
class NewLibraryWindow;
struct NewLibraryChoice;
struct AutoTessarizeOutcome;
class ToolboxWindow;
class PrintOptionsDialog;
class InformationWindow;
class UpdateWindow;
class AboutWindow;
enum class HelpDocument;

// The main window. It owns the Workspace and turns user actions into core calls; controls carry
// the object names the rest of the program speaks of (SizeBar, StartBtn, ...).
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Workspace& Work() { return work_; }
    QtFrontEnd& Front() { return frontEnd_; }

    // The dialogs the commands ask; Qt's own at creation, replaceable so tests can answer them.
    struct Dialogs {
        // Caption, start folder or preset file, filter; the chosen file, empty when cancelled.
        std::function<QString(const QString& caption, const QString& start, const QString& filter)>
            OpenFile;
        ChooseSaveFile SaveFile;
        AskProjectName ProjectName;
        AskPrinter Print;
        // File > Export poster...'s form (PosterDialog).
        std::function<std::optional<PosterChoice>(const PosterDialogInput&)> Poster;
    };
    Dialogs FileDialogs;
    // Opens a document or web page with the desktop's program for it; false when none could.
    // Replaceable so tests can answer it.
    std::function<bool(const QUrl&)> OpenExternally;
    Viewer* MainViewer() const { return viewer_; }
    XtraViewer* XtraView() const { return xtraViewer_; }
    ToolboxWindow* Toolbox() const { return toolbox_; }

    // Program entry, after creation: the other six windows, hidden.
    void CreateOtherWindows();
    // The first activation's steps; later calls do nothing.
    void FormActivate();

    // Commands and handlers.
    void UpdateLabels();
    void ViewerToggle();
    void Transparency();
    void ZoomBar(ZoomSource source);
    // The toolbox: placed beside the main window when it is hidden, then toggled in front.
    void ShowPreferences();
    // The window button: full screen, or back to the place and state the window had before.
    void FullScreen();
    // The screen's pixel density changed: design sizes and button images follow the factor
    // (MainScale.cpp).
    void StyledFormChangeScale(double factor);
    void FitWindow();
    void ShowDateTime();
    void LayoutStatusBar();
    void DropFileTargetDrop(const QStringList& files);
    void ExitClick();
    // Preparation and creation (MainPicture.cpp, MainLibrary.cpp, MainCreate.cpp).
    void LoadPictureClick();
    // Loads SourceFile as the picture (a project's, a test's); a failure is shown.
    Status LoadSourcePicture();
    void SetSizeChanged();
    // A Creation bar moved: its Workspace bar follows, then the grid or the labels.
    void CreationBarMoved(CreationBar bar, int position);
    void LoadLibraryClick(LibraryCaller caller);
    Status LoadLibraryFile(LibraryCaller caller, const std::string& chosenFile = {});
    void RunColourMatch(bool source, bool library);
    void StartProcessClick();
    // The enhance button and the file commands (MainEnhance.cpp, MainFiles.cpp).
    void EnhanceClick();
    std::optional<EnhanceButtonRole> EnhanceRole() const { return enhanceRole_; }
    void UndoEnhancementClick();
    void SaveMosaicClick();
    void SaveProjectClick();
    void LoadProjectClick();
    void PrintMosaic();
    // Prints the mosaic as the print options window chose (MainPrint.cpp).
    void PrintAsChosen(const PrintChoice& choice);
    // File > Export poster... (MainPoster.cpp).
    void ExportPosterClick();
    // After a click on a Preferences box: the main window's part of it.
    void PreferencesChanged();
    // Puts the current language's texts on every window (captions, then the hints).
    void ApplyAllTexts();
    // Help menu items (MainHelpActions.cpp).
    void ShowQuestionTip();
    void ShowAbout();
    void ShowWebUpdate();
    void ShowHelp(HelpDocument document);
    // The "New library" menu item and the library label and tile-size bar after a build
    // (MainNewLibrary.cpp).
    void MakeNewLibrary();
    // Builds the library the new-library window chose, holding the main window still meanwhile.
    void BuildNewLibrary(const NewLibraryChoice& choice);
    void ShowLibrary();

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void CreatePicturesAndLayers();
    void BuildControls();
    QWidget* BuildLeftColumn();
    QWidget* BuildViewerSide();
    void ConnectControls();
    void ConnectHelpActions();
    void WatchScreenDensity();
    void ConnectNewLibraryWindow();
    void ApplyMainTexts();
    // The labels and figures that name the picture, library, grid and colour match, anew in the
    // current language (after a switch of language).
    void ShowFigures();
    void CleanUpAtExit();
    void SetCaptionForPicture();
    void ConnectCommands();
    void InstallQtDialogs();
    SetSizeHooks GridHooks();
    AnalysisHooks LibraryAnalysisHooks();
    PictureLoadOptions PictureOptions();
    // Loads `file`; on success the window shows it, on failure `failureText` and the reason.
    Status OpenSourcePicture(const std::string& file, const std::string& failureText);
    void ApplyPictureLoad(const PictureLoadOutcome& outcome);
    // The first activation's picture and library, each falling back to the built-in ones.
    void LoadStartupFiles();
    // Views, Auto enhance and Print follow the mosaic the program holds (AvailableMosaicActions).
    void ShowMosaicActions();
    void ApplyGrid(const SetSizeOutcome& outcome);
    void ApplyLibrary();
    void ZoomToPicture();
    void ShowRunning(bool running);
    RenderHooks MakeRenderHooks();
    void ApplyRender(const RenderOutcome& outcome);
    // nullopt: the button has no click action (after a picture load).
    void SetEnhanceRole(std::optional<EnhanceButtonRole> role);
    void ApplyEnhance(const EnhanceOutcome& outcome);
    ProjectHooks MakeProjectHooks();
    // Xtra large mode (MainXtraLarge.cpp) and the self-mosaic tool (MainSelfMosaic.cpp).
    void ConnectXtraLarge();
    void XtraLargeSwitch(bool on);
    void AutoBoxClick(bool autoEnhance, int level);
    void ShowXtraControls();
    RenderOutcome RunXtraRenderer(const RenderHooks& hooks);
    void ApplyXtraRender(const RenderOutcome& outcome);
    ScrollingPictureView* ShownViewer() const;
    // A viewer with a new size: its fit, if it follows one, is made again (ZoomFit).
    void Refit(ScrollingPictureView* view);
    void LeaveFullScreen();
    void ShowZoomOf(const ScrollingPictureView* view);
    void ConnectSelfMosaic();
    void AutoTessarizeClick(bool on);
    void ShowSelfMosaicCut(const AutoTessarizeOutcome& outcome);
    bool MatchPageShowing() const;
    // Beside the main window where the screen has room, else centred on it.
    void PlaceToolbox();

    Workspace work_;
    QtFrontEnd frontEnd_;

    // Left column.
    PreparationPanel* preparation_ = nullptr;
    CreationPanel* creation_ = nullptr;
    EnhancementPanel* enhancement_ = nullptr;
    XtraLargePanel* xtraLarge_ = nullptr;

    MainMenu* menu_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;

    // Viewer side.
    Viewer* viewer_ = nullptr;
    XtraViewer* xtraViewer_ = nullptr;
    ViewerControls* viewerControls_ = nullptr;

    // The other windows, created at start and kept until exit.
    NewLibraryWindow* newLibraryWindow_ = nullptr;
    ToolboxWindow* toolbox_ = nullptr;
    PrintOptionsDialog* printOptions_ = nullptr;
    InformationWindow* informationWindow_ = nullptr;
    UpdateWindow* updateWindow_ = nullptr;
    AboutWindow* aboutWindow_ = nullptr;

    QString lastPictureFile_;  // the picture dialog's preset
    // Where the window was before it went full screen: its normal place and whether it was
    // maximised.
    QRect windowedPlace_;
    bool windowedMaximized_ = false;
    // What went wrong while the window was made (a data folder that cannot be written, a
    // language that cannot be used), told at the first activation.
    std::vector<std::string> startupProblems_;
    // The first activation is under way: the messages it lets run while the picture and the
    // library load may activate the window again, which must not start the steps a second time.
    bool activating_ = false;
    std::optional<EnhanceButtonRole> enhanceRole_;
};

}  // namespace tz
