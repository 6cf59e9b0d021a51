// The main window's commands reach the core: start-up loads, the picture and library dialogs, the
// grid bars, create and stop, the enhance button, saving the mosaic and the project files.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "GuiTestEnvironment.h"
#include "GuiTestFixtures.h"
#include "base/IniFile.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/main/XtraViewer.h"
#include "imageio/ImageIO.h"
#include "lang/Texts.h"
#include "workspace/Folders.h"

namespace {

// Box texts are kept apart by the warning flag; Count adds both lists, so one check can prove that
// no box of either kind appeared.
struct Messages {
    std::vector<std::string> Warnings, Information;
    size_t Count() const { return Warnings.size() + Information.size(); }
};

// A started program whose message boxes are recorded.
std::unique_ptr<tz::MainWindow> StartProgram(Messages& messages) {
    // The callback holds messages by reference; each test declares its Messages before the window,
    // so the window is destroyed first and never writes into a dead object.
    return StartMainWindow([&messages](bool warning, const std::string& text) {
        (warning ? messages.Warnings : messages.Information).push_back(text);
    });
}

// Turns an interface text into a QString, so it can be compared with and joined to widget texts.
QString Text(tz::TextId id) {
    return QString::fromStdString(tz::InterfaceText(id));
}

}  // namespace

// The slots depend on their order: the first needs a settings file that does not exist yet, and
// the second edits that file and then restores the default library for the tests after it.
class MainWiringTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs first: the settings file does not exist yet.
    void firstStartLoadsThePictureAndTheDefaultLibrary() {
        Messages messages;
        auto window = StartProgram(messages);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        // The title is the program name followed by the file name of the source picture, without
        // its folder.
        QCOMPARE(window->windowTitle(), QString("Tessarin Zudi v2.0 - TesZudiDodo.jpg"));
        QVERIFY(!work.SourcePicture.Empty());
        QCOMPARE(Child<QLabel>(*window, "Label12")->text(),
                 QString("Size: %1 x %2").arg(work.SourceWidth).arg(work.SourceHeight));
        QVERIFY(work.GridColumns > 0 && work.GridRows > 0);
        // The grid picture has one pixel per grid cell.
        QCOMPARE(work.GridPicture.Width(), work.GridColumns);
        QCOMPARE(work.GridPicture.Height(), work.GridRows);
        // The shipped library was copied into the libraries folder and loaded, without a box.
        QCOMPARE(messages.Count(), size_t{0});
        QVERIFY(QFile::exists(QString::fromStdString(work.LibrariesFolder + "/Food 1250.tlc")));
        QCOMPARE(Child<QLabel>(*window, "Label13")->text(), QString("Lib: Food 1250"));
        QCOMPARE(work.LibraryCount, 1225);
        // The library analysis was finished during start-up, not left pending.
        QVERIFY(!work.AnalysisPending);
        // Exactly one line, so start-up loaded the library only once.
        QCOMPARE(LogCount(work, "Library: Food 1250"), 1);
        // The memory figures replaced the design text.
        QVERIFY(Child<QLabel>(*window, "Panel0")->text() != QString("RAM"));

        // A second activation rereads nothing.
        const int lines = static_cast<int>(work.Log.Lines().size());
        const std::string sourceFile = work.SourceFile;
        // A path that cannot be read: if activation read the source again, a box, a log line or a
        // new title would show it; the real path is put back afterwards for the steps below.
        work.SourceFile = "/nonexistent/other.jpg";
        window->FormActivate();
        QCOMPARE(messages.Count(), size_t{0});
        QCOMPARE(static_cast<int>(work.Log.Lines().size()), lines);
        QCOMPARE(window->windowTitle(), QString("Tessarin Zudi v2.0 - TesZudiDodo.jpg"));
        work.SourceFile = sourceFile;

        // Create mosaic works at once.
        Child<QToolButton>(*window, "StartBtn")->click();
        QCOMPARE(work.Mosaic.Kind, tz::MosaicKind::Normal);
        QVERIFY(messages.Warnings.empty());
        // The mosaic is columns times tile width pixels wide.
        QCOMPARE(work.MosaicPicture.Width(), work.GridColumns * work.TileWidth);
        QVERIFY(LogHas(work, "Rendering summary"));

        // So does an Xtra large mosaic.
        Child<QAction>(*window, "On2")->trigger();
        Child<QScrollBar>(*window, "XXLBar")->setValue(25);
        Child<QToolButton>(*window, "StartBtn")->click();
        QVERIFY(messages.Warnings.empty());
        // An Xtra large result is held by the Xtra viewer, not in work.MosaicPicture, and it is
        // grid times tile size in both directions.
        QCOMPARE(window->XtraView()->XtraPicture().Width(), work.GridColumns * work.TileWidth);
        QCOMPARE(window->XtraView()->XtraPicture().Height(), work.GridRows * work.TileHeight);
    }

    void aMissingLibraryIsReportedAndTheDefaultLoaded() {
        // This is the settings file that the first test's start-up wrote, so this test must run
        // after that one.
        const QString settings =
            QString::fromStdString(tz::DataHome() + "/QVR/Tessarin Zudi/TessarinZudi.ini");
        tz::IniFile ini;
        QVERIFY(ini.Load(settings.toStdString()).ok());
        QVERIFY(ini.WriteString("Settings", "LibraryFile", "/nonexistent/Gone.tlc").ok());
        // Saved before start-up so that start-up reads the missing library path.
        QVERIFY(ini.Save(settings.toStdString()).ok());

        Messages messages;
        auto window = StartProgram(messages);
        QVERIFY(window);
        // Texts 201 and 212 and the fall-back in one box; the default library is in use and
        // the setting still names the remembered file.
        QCOMPARE(messages.Count(), size_t{1});
        // The test does not fix the kind of box and reads the list that got it.
        const std::vector<std::string>& boxes =
            messages.Warnings.empty() ? messages.Information : messages.Warnings;
        QVERIFY(boxes[0].find(tz::InterfaceText(tz::TextId::LibraryNotFound)) != std::string::npos);
        QVERIFY(boxes[0].find(tz::InterfaceText(tz::TextId::LoadValidLibraryFirst)) !=
                std::string::npos);
        QVERIFY(boxes[0].find(tz::MessageText(tz::Message::StartLibraryReplaced)) !=
                std::string::npos);
        QCOMPARE(Child<QLabel>(*window, "Label13")->text(), QString("Lib: Food 1250"));
        QCOMPARE(window->Work().LibraryCount, 1225);
        QVERIFY(!window->Work().SourcePicture.Empty());
        // Loaded again from disk to see what start-up left in the file.
        QVERIFY(ini.Load(settings.toStdString()).ok());
        QCOMPARE(ini.ReadString("Settings", "LibraryFile", ""),
                 std::string("/nonexistent/Gone.tlc"));

        // The next tests start with the default library again.
        QVERIFY(ini.WriteString("Settings", "LibraryFile",
                                window->Work().LibrariesFolder + "/Food 1250.tlc")
                    .ok());
        // Writes the default library's path back.
        QVERIFY(ini.Save(settings.toStdString()).ok());
    }

    void pictureDialogDropAndGridBars() {
        Messages messages;
        auto window = StartProgram(messages);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        QTemporaryDir folder;
        const std::string file = WriteSourcePicture(folder.path(), 400, 300);
        QVERIFY(!file.empty());

        QString filter, answer;
        int asked = 0;
        // Replaces the open dialog: it counts the calls, keeps the filter and returns answer,
        // which is empty at first and so stands for Cancel.
        window->FileDialogs.OpenFile = [&](const QString&, const QString&, const QString& f) {
            ++asked;
            filter = f;
            return answer;
        };
        // Cancelled: nothing changes.
        const QString caption = window->windowTitle();
        Child<QToolButton>(*window, "SourceBtn")->click();
        QCOMPARE(asked, 1);
        QCOMPARE(window->windowTitle(), caption);
        QVERIFY(filter.startsWith("All Image Files ("));
        QVERIFY(filter.contains(";;All Files (*.*);;"));
        QVERIFY(filter.contains("*.png"));

        answer = QString::fromStdString(file);
        // The menu action opens the same dialog as the button, so the count reaches 2.
        Child<QAction>(*window, "Readsource1")->trigger();
        QCOMPARE(asked, 2);
        QCOMPARE(window->windowTitle(), QString("Tessarin Zudi v2.0 - picture.png"));
        QCOMPARE(Child<QLabel>(*window, "Label12")->text(), QString("Size: 400 x 300"));
        // With a new picture the original is shown, and the mosaic view is disabled until a mosaic
        // is made.
        QVERIFY(Child<QRadioButton>(*window, "RBOriginal")->isChecked());
        QVERIFY(!Child<QRadioButton>(*window, "RBMosaic")->isEnabled());
        QCOMPARE(work.SourceFile, file);
        // Zoom to fit: 95 % of the smaller ratio, the bar shows it in percent.
        const QSize view = window->MainViewer()->viewport()->size();
        // Example: a 760 x 600 viewport gives min(1.9, 2.0) x 0.95 = 1.805.
        const double fit = 0.95 * std::min(view.width() / 400.0, view.height() / 300.0);
        // QCOMPARE compares doubles fuzzily, so rounding in the window's own calculation does no
        // harm.
        QCOMPARE(window->MainViewer()->Scale(), fit);

        // Tile size bar: the grid, Label16 and the status figure follow.
        auto* sizeBar = Child<QScrollBar>(*window, "SizeBar");
        // setValue sends valueChanged at once, so the workspace and the labels are already updated
        // on the next line.
        sizeBar->setValue(24);
        QCOMPARE(work.TileWidth, 24);
        QCOMPARE(Child<QLabel>(*window, "Label16")->text(),
                 QString("Size: %1x%2 tiles").arg(work.GridColumns).arg(work.GridRows));
        QCOMPARE(work.GridPicture.Width(), work.GridColumns);
        // Example: 50 x 38 tiles of 24 px is 1200 x 912 = 1.09 Mpix, shown as " Mosaic: 1.1 Mpix".
        const double mpix = double(work.GridColumns) * 24 * work.GridRows * 24 / 1e6;
        const QString status = QString(" Mosaic: %1 Mpix").arg(mpix, 0, 'f', 1);
        bool shown = false;
        // The status label has no name, so every label in the status bar is searched.
        for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
            shown = shown || label->text() == status;
        QVERIFY2(shown, qPrintable(status));
        QVERIFY(Child<QLabel>(*window, "Label19")->text().startsWith("Est. bitmap size: "));

        // An unreadable dropped file: text 210 with the reason; the picture, its name and the
        // setting stay.
        QFile bad(folder.path() + "/bad.jpg");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("no picture");
        bad.close();
        // Called directly with a file list, in place of a real drag and drop.
        window->DropFileTargetDrop({bad.fileName()});
        QVERIFY(QString::fromStdString(messages.Warnings.back())
                    .startsWith(Text(tz::TextId::UnsupportedImage) + "\n" + bad.fileName()));
        // The width, the remembered file and the SourceFile setting saved on disk all still refer
        // to the earlier good picture.
        QCOMPARE(work.SourceWidth, 400);
        QCOMPARE(work.SourceFile, file);
        tz::IniFile settings;
        QVERIFY(settings.Load(work.SettingsFile()).ok());
        QCOMPARE(settings.ReadString("Settings", "SourceFile", ""), file);
        // A good one loads.
        window->DropFileTargetDrop({QString::fromStdString(file)});
        QCOMPARE(window->windowTitle(), QString("Tessarin Zudi v2.0 - picture.png"));
    }

    void libraryDialogCreateAndStop() {
        Messages messages;
        auto window = StartProgram(messages);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        QTemporaryDir folder;
        const std::string picture = WriteSourcePicture(folder.path(), 400, 300);
        const std::string library = WriteLibrary(folder.path(), 40, 30);
        QVERIFY(!picture.empty() && !library.empty());
        // Boxes from start-up are dropped, so the checks below see only this test's boxes.
        messages = {};

        QString caption, start, filter;
        // Keeps caption, start folder and filter, and returns the file from WriteLibrary with
        // ".tlc" added.
        window->FileDialogs.OpenFile = [&](const QString& c, const QString& s, const QString& f) {
            caption = c, start = s, filter = f;
            return QString::fromStdString(library + ".tlc");
        };
        Child<QToolButton>(*window, "LibraryBtn")->click();
        QCOMPARE(caption, QString("Open file"));
        QCOMPARE(start, QString::fromStdString(work.LibrariesFolder));
        QCOMPARE(filter, QString("Tessarin Zudi libraries (*.tlc);;All files (*.*)"));
        // The label shows the library's file name without ".tlc".
        QCOMPARE(Child<QLabel>(*window, "Label13")->text(), QString("Lib: Tiles"));
        QCOMPARE(work.LibraryCount, 30);
        // The tile-size bar's maximum is worked out from the new library's 40-pixel tiles.
        QCOMPARE(Child<QScrollBar>(*window, "SizeBar")->maximum(), tz::TileSizeBarMaximum(40));

        window->FileDialogs.OpenFile = [&](const QString&, const QString&, const QString&) {
            return QString::fromStdString(picture);
        };
        Child<QToolButton>(*window, "SourceBtn")->click();
        Child<QScrollBar>(*window, "SizeBar")->setValue(24);
        Child<QScrollBar>(*window, "AmountBar")->setValue(10);

        auto* startBtn = Child<QToolButton>(*window, "StartBtn");
        auto* label14 = Child<QLabel>(*window, "Label14");
        // The click returns when the run is over, so right after it the label is back to "Create
        // mosaic" and Rendering is false.
        startBtn->click();
        QCOMPARE(label14->text(), QString("Create mosaic"));
        QCOMPARE(work.Mosaic.Kind, tz::MosaicKind::Normal);
        QVERIFY(!work.Rendering);
        QVERIFY(Child<QRadioButton>(*window, "RBMosaic")->isChecked());
        QVERIFY(Child<QRadioButton>(*window, "RBEnhanced")->isEnabled());
        QVERIFY(Child<QToolButton>(*window, "EnhanceBtn")->isEnabled());
        QVERIFY(work.MosaicLayer.Visible);
        QCOMPARE(work.MosaicPicture.Width(), work.GridColumns * 24);
        QVERIFY(LogHas(work, "Rendering summary"));
        QCOMPARE(LogCount(work, "Total creation time"), 1);
        QVERIFY(messages.Warnings.empty());

        // A second press while it runs stops it: no second total time.
        Child<QScrollBar>(*window, "AmountBar")->setValue(60);
        QCOMPARE(StartAndStopAtOnce(*window), QString("Stop !"));
        // The stopped run adds a second summary but no total time, and both flags are clear again
        // afterwards.
        QCOMPARE(LogCount(work, "Rendering summary"), 2);
        QCOMPARE(LogCount(work, "Total creation time"), 1);
        QVERIFY(!work.Rendering);
        QVERIFY(!work.AbortRequested);
        QCOMPARE(label14->text(), QString("Create mosaic"));
    }

    void enhanceSaveAndProjects() {
        Messages messages;
        auto window = StartProgram(messages);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        QTemporaryDir folder;
        const std::string picture = WriteSourcePicture(folder.path(), 300, 200);
        const std::string library = WriteLibrary(folder.path(), 32, 20);
        QVERIFY(!picture.empty() && !library.empty());
        // Sets the files directly and calls the loaders, with no dialogs; both must report ok.
        work.SourceFile = picture;
        QVERIFY(window->LoadSourcePicture().ok());
        work.LibraryBase = library;
        QVERIFY(window->LoadLibraryFile(tz::LibraryCaller::StartUp).ok());
        Child<QScrollBar>(*window, "AmountBar")->setValue(10);
        Child<QToolButton>(*window, "StartBtn")->click();
        QCOMPARE(work.Mosaic.Kind, tz::MosaicKind::Normal);

        // Auto enhance, then Undo, then Auto enhance again.
        auto* enhanceBtn = Child<QToolButton>(*window, "EnhanceBtn");
        auto* label8 = Child<QLabel>(*window, "Label8");
        QCOMPARE(window->EnhanceRole(), tz::EnhanceButtonRole::AutoEnhance);
        // The first click enhances and turns the button into Undo; the second click undoes it and
        // shows the blend bar again.
        enhanceBtn->click();
        QCOMPARE(window->EnhanceRole(), tz::EnhanceButtonRole::Undo);
        QCOMPARE(label8->text(), Text(tz::TextId::UndoEnhancement));
        QVERIFY(work.Enhanced);
        QVERIFY(Child<QRadioButton>(*window, "RBEnhanced")->isChecked());
        QVERIFY(Child<QScrollBar>(*window, "BlendBar")->isHidden());
        QVERIFY(work.OverlayLayer.Visible);
        enhanceBtn->click();
        QCOMPARE(window->EnhanceRole(), tz::EnhanceButtonRole::AutoEnhance);
        QCOMPARE(label8->text(), Text(tz::TextId::AutoEnhanceButton));
        QVERIFY(!Child<QScrollBar>(*window, "BlendBar")->isHidden());

        // Save mosaic: proposed name and start folder, the chosen file written.
        std::string proposed, startFolder;
        const QString saved = folder.path() + "/out.png";
        // Receives the proposed name and start folder; returning a path counts as choosing it.
        window->FileDialogs.SaveFile = [&](const std::string& name, const std::string& start) {
            proposed = name, startFolder = start;
            return std::optional<std::string>(saved.toStdString());
        };
        Child<QAction>(*window, "Savemosaic1")->trigger();
        // The name is made from the source's base name, as a .jpg, although the test saves to
        // out.png.
        QCOMPARE(proposed, std::string("picture_mosaic.jpg"));
        QVERIFY(!startFolder.empty());
        QVERIFY(QFile::exists(saved));
        QVERIFY(LogHas(work, "out.png"));

        // Save project through the name box; load it through the open dialog.
        window->FileDialogs.ProjectName = [](const std::string&, const std::string&,
                                             const std::string&) {
            return std::optional<std::string>("wired");
        };
        Child<QAction>(*window, "Saveproject1")->trigger();
        // The name returned by the name box becomes ProjectsFolder/wired.set.
        const QString project = QString::fromStdString(work.ProjectsFolder) + "/wired.set";
        QVERIFY(QFile::exists(project));

        // Changed after saving, so loading is seen putting back the saved value of 10.
        Child<QScrollBar>(*window, "AmountBar")->setValue(20);
        QString start;
        window->FileDialogs.OpenFile = [&](const QString&, const QString& s, const QString&) {
            start = s;
            return project;
        };
        Child<QAction>(*window, "Loadproject1")->trigger();
        QCOMPARE(start, QString::fromStdString(work.ProjectsFolder));
        QVERIFY(LogHas(work, "wired.set"));
        // Both the bar and the workspace value are back to the project's 10.
        QCOMPARE(Child<QScrollBar>(*window, "AmountBar")->value(), 10);
        QCOMPARE(work.AmountBar.Position, 10);
        QVERIFY(Child<QAction>(*window, "Off2")->isChecked());
        QCOMPARE(window->windowTitle(), QString("Tessarin Zudi v2.0 - picture.png"));
    }
};

TZ_GUI_TEST_MAIN(MainWiringTest)
#include "tst_mainwiring.moc"
