/*
 * Drives the new-library window inside a fully started main window: opening and hiding it from the
 * menu, its controls and captions, choosing a picture folder by the tree, a typed path or the
 * places list, and pressing OK, which writes a library file into the libraries folder and loads it
 * when the toolbox check box asks for that. Program holds the main window together with the form
 * found by name, plus helpers that press controls as a user would. Since StartProgram switches off
 * the recording hook, real message boxes open, and MessageBoxWatcher answers them from a timer.
 * Picture folders are made below the home folder, and each test uses its own folder names so that
 * one test's pictures never count in another.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "GuiTestEnvironment.h"
#include "base/Picture.h"
#include "gui/common/PlotView.h"
#include "gui/help/InformationWindow.h"
#include "gui/library/NewLibraryWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "imageio/ImageIO.h"
#include "lang/NoticeText.h"
#include "lang/Texts.h"
#include "library/LibraryName.h"

namespace {

namespace fs = std::filesystem;

// Answers every message box that opens with OK and keeps its text.
class MessageBoxWatcher {
  public:
    // The timer also fires inside a modal box's own event loop, so a box opened from a blocking
    // call is answered and that call returns; each tick checks the active modal widget, and a
    // widget that is no QMessageBox is left alone.
    MessageBoxWatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts.push_back(box->text());
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(10);
    }
    // Box texts in the order the boxes appeared; a test compares them with the expected notices or
    // checks that none came.
    QStringList texts;

  private:
    // A member, so polling stops when the watcher goes out of scope; tests declare the watcher
    // before the step that may open a box.
    QTimer timer_;
};

// The main window started as the program does, with the new-library window among the others.
struct Program {
    // The unique_ptr owns the main window; form points to a child of it, found by object name, and
    // must not be deleted on its own.
    std::unique_ptr<tz::MainWindow> main;
    tz::NewLibraryWindow* form = nullptr;

    // Looks only among the form's children, so a name that is also used in the main window or the
    // toolbox is not picked up by mistake.
    template <class Widget>
    Widget* Find(const char* name) const {
        return form->findChild<Widget*>(name);
    }
    QString Text(const char* label) const { return Find<QLabel>(label)->text(); }
    tz::Workspace& Work() const { return main->Work(); }

    // The same menu action both shows and hides the window, depending on whether it is in front.
    void ToggleWindow() const { main->findChild<QAction*>("Newlibrary1")->trigger(); }
    // Setting the tree's current index is enough to start the form's folder search; the tests read
    // the picture count right after this call returns.
    void SelectFolder(const QString& path) const {
        auto* tree = Find<QTreeView>("ShellTreeView");
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        tree->setCurrentIndex(model->index(path));
    }
    // A click on a radio button's indicator (its text may end before the middle of the button).
    void ClickRadio(const char* name) const {
        // x = 6 falls on the indicator whatever the text length, and y is the vertical middle of
        // the button.
        auto* button = Find<QRadioButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // The form's OK button carries the object name LibraryBtn.
    void ClickOk() const { QTest::mouseClick(Find<QPushButton>("LibraryBtn"), Qt::LeftButton); }
    // Uses click() rather than setChecked(), so the toolbox reacts as it does to a user, and
    // clicks only when the state differs because every click toggles it; Prefs.AutoLoadNewLibrary
    // follows the box.
    void SetLoadNewLibrary(bool on) const {
        auto* box = main->Toolbox()->findChild<QCheckBox*>("CBLoadNewLib");
        if (box->isChecked() != on) box->click();
    }
    // Sorted .tlc names, so a test can remove the names from before a build and be left with the
    // files that the build added.
    QStringList Libraries() const {
        return QDir(QString::fromStdString(Work().LibrariesFolder))
            .entryList({"*.tlc"}, QDir::Files, QDir::Name);
    }
    // Whole-line match: the line must equal the text exactly, leading spaces included, as in the "
    // * Library tile size" lines.
    bool Logged(const std::string& line) const {
        const auto& lines = Work().Log.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Returns nullptr at the first step that fails, so a single QVERIFY(program) in each test covers
// start-up, the search for the form and the form's first showing.
std::unique_ptr<Program> StartProgram() {
    auto program = std::make_unique<Program>();
    program->main = StartMainWindow();
    if (!program->main) return nullptr;
    program->main->Front().MessageBoxes = nullptr;  // these tests read the real boxes
    program->form = program->main->findChild<tz::NewLibraryWindow*>("Form2");
    if (!program->form) return nullptr;
    // The form is opened through the menu as a user would do it, and the code waits until it is
    // exposed so that later mouse clicks reach it.
    program->ToggleWindow();
    if (!QTest::qWaitForWindowExposed(program->form)) return nullptr;
    return program;
}

QString Home() {
    return QDir::homePath();
}

// `count` small pictures of different colours, PNG and JPEG by turns (one with an upper-case
// extension), and a text file that is no picture.
QString MakePictureFolder(const QString& name, int count) {
    const QString folder = Home() + "/" + name;
    // mkpath also makes missing parents, so a nested name such as "Nest/Inner" works.
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        tz::Picture picture(40 + i, 30);
        picture.Fill(static_cast<uint8_t>(i * 37), static_cast<uint8_t>(250 - i * 29), 120);
        const std::string base = (folder + "/picture" + QString::number(i)).toStdString();
        const tz::Status saved = i % 2 == 0 ? tz::SavePng(picture, base + ".png")
                                            : tz::SaveJpeg(picture, base + ".JPG", 90);
        if (!saved.ok()) qWarning("%s", saved.message().c_str());
    }
    QFile notes(folder + "/notes.txt");
    if (notes.open(QIODevice::WriteOnly)) notes.write("not a picture");
    return folder;
}

// One tiny picture under `count` names: hard links keep large folders quick to make.
QString MakeLinkedFolder(const QString& name, int count) {
    // The one picture lies beside the folder, as name.jpg, so it never counts among the folder's
    // pictures.
    const QString folder = Home() + "/" + name;
    QDir().mkpath(folder);
    const fs::path one = (Home() + "/" + name + ".jpg").toStdString();
    tz::Picture picture(2, 2);
    picture.Fill(50, 60, 70);
    // On a failed save the empty path is returned; create_hard_link throws if a link cannot be
    // made.
    if (!tz::SaveJpeg(picture, one.string(), 90).ok()) return {};
    // Names are padded to five digits, e.g. i = 42 gives p00042.jpg, so sorting by name keeps
    // numeric order.
    for (int i = 0; i < count; ++i)
        fs::create_hard_link(one, fs::path(folder.toStdString()) /
                                      QString("p%1.jpg").arg(i, 5, 10, QChar('0')).toStdString());
    return folder;
}

// The library's colour-match plots on both pages of the toolbox.
QList<QImage> LibraryPlots(const Program& program) {
    // One plot view from each toolbox page; a test compares the images from before and after a
    // build to see that the plots were drawn again.
    QList<QImage> plots;
    for (const char* view : {"LibYUVImg", "LibYUV32"})
        plots << program.main->Toolbox()->findChild<tz::PlotView*>(view)->Image();
    return plots;
}

}  // namespace

class NewLibraryTest : public QObject {
    Q_OBJECT

  private slots:
    void opensFromTheMenuWithItsControls() {
        auto program = StartProgram();
        QVERIFY(program);
        tz::NewLibraryWindow* form = program->form;
        QVERIFY(form->isVisible());
        // BuilderContinue is set while the window is open; the Cancel test shows it cleared by
        // Cancel and set again on reopening.
        QVERIFY(program->Work().BuilderContinue);
        QCOMPARE(form->windowTitle(), QString("New library"));
        // Centred on the main window.
        const QPoint offset =
            form->frameGeometry().center() - program->main->frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QString::number(offset.x())));

        const std::pair<const char*, const char*> groups[] = {
            {"FolderGroup", " Select the pictures folder "},
            {"LibSizeGroup", " Select the shape and size "},
            {"LibNameGroup", " Library name and quality "}};
        for (const auto& [name, title] : groups)
            QCOMPARE(program->Find<QGroupBox>(name)->title(), QString(title));
        const std::pair<const char*, const char*> buttons[] = {
            {"RadioButton2", " 60 x 60 px"},
            {"RadioButton3", " 72 x 72 px"},
            {"RadioButton4", " 96 x 96 px"},
            {"XQscan", "Fast mode (low quality)"},
            {"CheckBox2", "Delete the white rims"},
            {"CBInclude", "Include subdirectories"},
            {"LibraryBtn", "OK"},
            {"BitBtn1", "Cancel"}};
        for (const auto& [name, text] : buttons)
            QCOMPARE(program->Find<QAbstractButton>(name)->text(), QString(text));
        QVERIFY(program->Find<QRadioButton>("RadioButton3")->isChecked());
        QVERIFY(!program->Find<QCheckBox>("CBInclude")->isVisible());
        QCOMPARE(program->Text("Label5"), QString("Number of valid pictures"));
        QCOMPARE(program->Text("Label6"), QString("Quality"));
        QCOMPARE(program->Text("Label4"), QString("Est. size"));
        QCOMPARE(program->Text("Label7"), QString("80"));
        QVERIFY(program->Find<QLineEdit>("NewLibEdit")->text().isEmpty());
        auto* spin = program->Find<QSpinBox>("ManualSpin");
        QCOMPARE(spin->minimum(), 96);
        QCOMPARE(spin->maximum(), 256);
        QCOMPARE(spin->singleStep(), 8);
        QCOMPARE(spin->value(), 128);
        // QColor::rgb() always gives alpha 255, so the alpha byte is set on StyleFaceColour before
        // comparing.
        QCOMPARE(spin->palette().color(QPalette::Base).rgb(),
                 static_cast<QRgb>(program->Work().StyleFaceColour | 0xff000000u));
        auto* quality = program->Find<QScrollBar>("ScrollBar1");
        QCOMPARE(quality->minimum(), 0);
        QCOMPARE(quality->maximum(), 100);
        QCOMPARE(quality->value(), 80);
        // Folders only.
        auto* model =
            qobject_cast<QFileSystemModel*>(program->Find<QTreeView>("ShellTreeView")->model());
        // The tree lists folders only, without "." and "..", so pictures are chosen by folder and
        // never by file.
        QCOMPARE(model->filter(), QDir::Dirs | QDir::NoDotAndDotDot);
    }

    void groupCaptionsOpenTheirInformation() {
        auto program = StartProgram();
        QVERIFY(program);
        auto* informationWindow = program->main->findChild<tz::InformationWindow*>();
        auto* tipWeb = informationWindow->findChild<QTextBrowser*>("TipWeb");
        const std::pair<const char*, int> groups[] = {
            {"FolderGroup", 8}, {"LibSizeGroup", 9}, {"LibNameGroup", 10}};
        for (const auto& [name, text] : groups) {
            auto* group = program->Find<QGroupBox>(name);
            // Hidden before each group so that the visibility checked afterwards comes from this
            // group's clicks alone.
            informationWindow->hide();
            // y = 25 lies below the caption strip and y = 5 lies on it; only the second click may
            // open the information.
            QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(group->width() / 2, 25));
            QVERIFY2(!informationWindow->isVisible(), name);  // below the caption strip
            QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(group->width() / 2, 5));
            QVERIFY2(informationWindow->isVisible(), name);
            QCOMPARE(informationWindow->windowTitle(), "Information on " + group->title());
            QTextDocument information;
            information.setHtml(QString::fromStdString(tz::InformationText(text)));
            QVERIFY(!information.toPlainText().isEmpty());
            // Both sides are compared as simplified plain text, because the browser's layout
            // changes whitespace and markup but not the words.
            QCOMPARE(tipWeb->toPlainText().simplified(), information.toPlainText().simplified());
        }
    }

    void menuTogglesAndCancelHides() {
        auto program = StartProgram();
        QVERIFY(program);
        // Behind the main window, the menu brings it to the front instead of hiding it.
        program->main->activateWindow();
        QTRY_VERIFY(program->main->isActiveWindow());
        program->ToggleWindow();
        QVERIFY(program->form->isVisible());
        QTRY_VERIFY(program->form->isActiveWindow());
        // In front, the menu hides it.
        program->ToggleWindow();
        QVERIFY(!program->form->isVisible());
        QVERIFY(program->Work().BuilderContinue);
        program->ToggleWindow();
        QVERIFY(program->form->isVisible());
        QTest::mouseClick(program->Find<QPushButton>("BitBtn1"), Qt::LeftButton);
        QVERIFY(!program->form->isVisible());
        QVERIFY(!program->Work().BuilderContinue);
        program->ToggleWindow();
        QVERIFY(program->form->isVisible());
        QVERIFY(program->Work().BuilderContinue);
    }

    // Pictures anywhere can be chosen: outside the home folder by typing the folder, and the
    // usual places (home, the file system) from the list.
    void foldersOutsideTheHomeFolderCanBeChosen() {
        auto program = StartProgram();
        QVERIFY(program);
        QTemporaryDir outside;  // in the system's temporary folder, not below home
        QVERIFY(!outside.path().startsWith(Home() + "/"));
        const QString folder = outside.path() + "/Camera";
        QDir().mkpath(folder);
        for (int i = 0; i < 3; ++i)
            QVERIFY(tz::SavePng(tz::BlackPicture(30, 20),
                                (folder + "/p" + QString::number(i) + ".png").toStdString()));
        auto* edit = program->Find<QLineEdit>("FolderEdit");
        edit->setText(folder);
        // Return applies the typed path; the count and the proposed name ("Camera 3", folder name
        // and count) follow at once.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(program->form->Builder().PictureCount, 3);
        QCOMPARE(program->Find<QLineEdit>("NewLibEdit")->text(), QString("Camera 3"));

        auto* places = program->Find<QComboBox>("FolderPlaces");
        QStringList shown;
        for (int i = 0; i < places->count(); ++i)
            shown << places->itemData(i).toString();
        // The first place is the cleaned home path, and the file-system root is among the places.
        QCOMPARE(shown.mid(0, 1), QStringList{QDir::cleanPath(Home())});
        QVERIFY(shown.contains("/"));
        // Emitting activated stands in for a user's choice of the first entry; the line edit and
        // the tree's current folder both follow it.
        emit places->activated(0);
        QCOMPARE(edit->text(), QDir::cleanPath(Home()));
        auto* tree = program->Find<QTreeView>("ShellTreeView");
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        QCOMPARE(model->filePath(tree->currentIndex()), QDir::cleanPath(Home()));
    }

    void buildsAndLoadsTheLibrary() {
        auto program = StartProgram();
        QVERIFY(program);
        program->SetLoadNewLibrary(true);
        const QString folder = MakePictureFolder("Holiday", 5);
        const QString other = MakePictureFolder("Other", 3);
        program->SelectFolder(folder);
        // notes.txt is not counted: five pictures from five picture files.
        QCOMPARE(program->Text("Label5"), QString("Number of valid pictures: 5"));
        QCOMPARE(program->Find<QLineEdit>("NewLibEdit")->text(), QString("Holiday 5"));
        QCOMPARE(program->form->Builder().PictureCount, 5);

        // The progress bar follows the columns of the TileSheet (2 x 2 cells for 5 pictures).
        auto* progress = program->main->findChild<QProgressBar*>("ProgBar");
        // The maximum is stored with every value, so the test can check that the range was set
        // before the first step.
        QList<std::pair<int, int>> steps;  // value, maximum
        bool shownWhileBuilding = false;
        // Connected with progress as context, so the lambda is disconnected when the progress bar
        // goes.
        connect(progress, &QProgressBar::valueChanged, progress, [&](int value) {
            steps << std::pair{value, progress->maximum()};
            shownWhileBuilding = shownWhileBuilding || progress->isVisible();
        });
        // While the build lets window messages run: a second OK and another folder are blocked,
        // and the main window is held still.
        bool ranDuringBuild = false, busy = false, okEnabled = true, treeEnabled = true,
             menuEnabled = true;
        const QStringList before = program->Libraries();
        const QList<QImage> plotsBefore = LibraryPlots(*program);
        QTest::qWait(50);  // so the build's first message pump is not skipped as too soon
        // A zero-delay timer runs only when the build lets events through; it then records the
        // locked state and tries a second OK and a change of folder, which must both be ignored,
        // since the count and Label5 afterwards still show 5.
        QTimer::singleShot(0, program->form, [&] {
            ranDuringBuild = true;
            busy = program->form->Busy();
            okEnabled = program->Find<QPushButton>("LibraryBtn")->isEnabled();
            treeEnabled = program->Find<QTreeView>("ShellTreeView")->isEnabled();
            menuEnabled = program->main->menuBar()->isEnabled();
            program->form->OkClicked();
            program->SelectFolder(other);
        });
        // ClickOk returns only when the build has finished, so every value the timer recorded
        // during the build can be checked straight away.
        program->ClickOk();

        QVERIFY(ranDuringBuild);
        QVERIFY(busy);
        QVERIFY(!okEnabled);
        QVERIFY(!treeEnabled);
        QVERIFY(!menuEnabled);
        // Once the build is done, the menu bar and OK are enabled again.
        QVERIFY(program->main->menuBar()->isEnabled());
        QVERIFY(program->Find<QPushButton>("LibraryBtn")->isEnabled());
        QCOMPARE(program->form->Builder().PictureCount, 5);
        QCOMPARE(program->Text("Label5"), QString("Number of valid pictures: 5"));
        QVERIFY(!steps.isEmpty());
        // For five pictures the sheet has 2 columns, so the bar's range is 2 from its first step
        // and its value reaches 2.
        QCOMPARE(steps.first().second, 2);
        QVERIFY(steps.contains(std::pair{2, 2}));
        QVERIFY(shownWhileBuilding);

        // Removing the names from before leaves only the file this build added.
        QStringList added = program->Libraries();
        for (const QString& name : before)
            added.removeOne(name);
        QCOMPARE(added, QStringList{"Holiday 5.tlc"});
        QVERIFY(!program->form->isVisible());
        const tz::Workspace& work = program->Work();
        QCOMPARE(work.LibraryName, std::string("Holiday 5"));
        QCOMPARE(work.LibraryBase, work.LibrariesFolder + "/Holiday 5");
        QCOMPARE(work.LibraryTileSize, 72);
        QCOMPARE(work.LibraryCount, 4);  // 2 x 2 cells: the fifth picture is left out
        for (const char* line : {"Library generated: Holiday 5", "Library: Holiday 5",
                                 " * Library tile size = 72", " * Number of pictures = 4"})
            QVERIFY2(program->Logged(line), line);
        QCOMPARE(program->main->findChild<QLabel*>("Label13")->text(), QString("Lib: Holiday 5"));
        QCOMPARE(program->main->findChild<QScrollBar*>("SizeBar")->maximum(), 84);
        // The new library's colours are analysed at once: its plot is drawn.
        QVERIFY(LibraryPlots(*program) != plotsBefore);
    }

    void buildOnlyLeavesTheOldLibrary() {
        auto program = StartProgram();
        QVERIFY(program);
        // Watcher declared before the first build, so any box during either build ends up in
        // texts, and there must be none.
        MessageBoxWatcher boxes;
        program->SetLoadNewLibrary(true);
        program->SelectFolder(MakePictureFolder("First", 4));
        program->Find<QLineEdit>("NewLibEdit")->setText("Old");
        program->ClickOk();
        QCOMPARE(program->Work().LibraryName, std::string("Old"));

        program->SetLoadNewLibrary(false);
        QVERIFY(!program->Work().Prefs.AutoLoadNewLibrary);
        // OK hid the window after the first build, so the menu shows it again for the second one.
        program->ToggleWindow();
        program->SelectFolder(MakePictureFolder("Second", 3));
        QCOMPARE(program->Find<QLineEdit>("NewLibEdit")->text(), QString("Second 3"));
        program->ClickOk();

        QVERIFY(program->Libraries().contains("Second 3.tlc"));
        QVERIFY(!program->form->isVisible());
        const tz::Workspace& work = program->Work();
        QCOMPARE(work.LibraryName, std::string("Old"));
        QCOMPARE(work.LibraryBase, work.LibrariesFolder + "/Old");
        QCOMPARE(work.LibraryCount, 4);
        QCOMPARE(work.LibraryTileSize, 72);
        QVERIFY(program->Logged("Library generated: Second 3"));
        // The "Library: " line is written only when a library is loaded, so its absence shows that
        // the second build did not replace the library in use.
        QVERIFY(!program->Logged("Library: Second 3"));
        QCOMPARE(program->main->findChild<QLabel*>("Label13")->text(), QString("Lib: Old"));
        QVERIFY(boxes.texts.isEmpty());
        // No load followed, so the build's progress bar is gone.
        QVERIFY(!program->main->findChild<QProgressBar*>("ProgBar")->isVisible());
    }

    void twoPicturesOkDoesNothing() {
        auto program = StartProgram();
        QVERIFY(program);
        MessageBoxWatcher boxes;
        program->SelectFolder(MakePictureFolder("Pair", 2));
        QCOMPARE(program->Find<QLineEdit>("NewLibEdit")->text(), QString("Pair 2"));
        const size_t lines = program->Work().Log.Lines().size();
        // Two pictures are too few: OK leaves the window open and writes no file, no log line and
        // no box.
        program->ClickOk();
        // Gives queued events time to run, so that anything OK might have set off would show up
        // before the checks.
        QTest::qWait(50);
        QVERIFY(program->form->isVisible());
        QVERIFY(!program->Libraries().contains("Pair 2.tlc"));
        QCOMPARE(program->Work().Log.Lines().size(), lines);
        QVERIFY(boxes.texts.isEmpty());

        // An empty name with enough pictures does nothing either.
        program->SelectFolder(MakePictureFolder("Trio", 3));
        // A cleared name: three pictures are enough, but OK still does nothing.
        program->Find<QLineEdit>("NewLibEdit")->clear();
        program->ClickOk();
        QTest::qWait(50);
        QVERIFY(program->form->isVisible());
        QCOMPARE(program->Work().Log.Lines().size(), lines);
        QVERIFY(boxes.texts.isEmpty());
    }

    void manualSizeIsTakenAtTheRadioClick() {
        auto program = StartProgram();
        QVERIFY(program);
        program->SetLoadNewLibrary(true);
        program->SelectFolder(MakePictureFolder("Manual", 3));
        auto* spin = program->Find<QSpinBox>("ManualSpin");
        // The spin box value reaches the builder only when RadioButton1 is clicked; the change to
        // 200 below is not taken.
        spin->setValue(160);
        program->ClickRadio("RadioButton1");
        QCOMPARE(program->form->Builder().Options.TileSize, 160);
        program->Find<QScrollBar>("ScrollBar1")->setValue(65);
        spin->setValue(200);  // no radio click: the size stays
        QCOMPARE(program->form->Builder().Options.TileSize, 160);
        program->Find<QCheckBox>("XQscan")->click();
        program->Find<QCheckBox>("CheckBox2")->click();
        // The window hands back what was chosen; the main window builds it.
        std::vector<tz::NewLibraryChoice> chosen;
        // Only records the choice; the main window's own connection still builds and loads the
        // library, as the checks on the workspace below show.
        connect(program->form, &tz::NewLibraryWindow::BuildRequested, program->form,
                [&](const tz::NewLibraryChoice& choice) { chosen.push_back(choice); });
        program->ClickOk();

        QCOMPARE(chosen.size(), size_t{1});
        QCOMPARE(chosen[0].Name, std::string("Manual 3"));
        QCOMPARE(chosen[0].Builder.PictureCount, 3);
        QCOMPARE(chosen[0].Builder.BuildList.size(), size_t{3});
        QCOMPARE(chosen[0].Builder.Options.TileSize, 160);
        QCOMPARE(chosen[0].Builder.Quality, 65);
        QVERIFY(chosen[0].Builder.Options.FastMode);
        QVERIFY(chosen[0].Builder.Options.WhiteRims);
        QCOMPARE(program->Work().LibraryName, std::string("Manual 3"));
        QCOMPARE(program->Work().LibraryTileSize, 160);
        QVERIFY(program->Logged(" * Library tile size = 160"));
        // The choices stay on the form after the build.
        QVERIFY(program->form->Builder().Options.FastMode);
        QVERIFY(program->form->Builder().Options.WhiteRims);
        // round(1.2 x 160) = 192, a multiple of 4.
        QCOMPARE(program->main->findChild<QScrollBar*>("SizeBar")->maximum(), 192);
    }

    void estimateFollowsSizeAndQuality() {
        auto program = StartProgram();
        QVERIFY(program);
        // 450 hard-linked pictures, so the count is large while the folder is made quickly.
        program->SelectFolder(MakeLinkedFolder("Estimate", 450));
        QCOMPARE(program->Text("Label5"), QString("Number of valid pictures: 450"));
        QCOMPARE(program->Text("Label4"), QString("Est. size: 0.8 MB"));  // 72 px, quality 80
        struct Case {
            const char* radio;
            int spin;
            int quality;
            const char* expected;
        };
        const Case cases[] = {{"RadioButton1", 256, 100, "Est. size: 29.4 MB"},
                              {"RadioButton1", 160, 100, "Est. size: 11.5 MB"},
                              {"RadioButton4", 0, 50, "Est. size: 0.7 MB"},
                              {"RadioButton2", 0, 0, "Est. size: 0.2 MB"},
                              {"RadioButton3", 0, 80, "Est. size: 0.8 MB"}};
        // The spin value is set before the radio click, and only when it is non-zero, because the
        // size is read at the click; the last case returns to 72 px and quality 80 and must give
        // the first estimate again.
        for (const Case& c : cases) {
            if (c.spin) program->Find<QSpinBox>("ManualSpin")->setValue(c.spin);
            program->ClickRadio(c.radio);
            program->Find<QScrollBar>("ScrollBar1")->setValue(c.quality);
            QVERIFY(program->Find<QRadioButton>(c.radio)->isChecked());
            // Label7 shows the quality bar's value.
            QCOMPARE(program->Text("Label7"), QString::number(c.quality));
            QCOMPARE(program->Text("Label4"), QString(c.expected));
        }
    }

    void includeSubdirectoriesSearchesAgainWithoutANewName() {
        auto program = StartProgram();
        QVERIFY(program);
        const QString folder = MakePictureFolder("Nest", 3);
        MakePictureFolder("Nest/Inner", 2);
        program->SelectFolder(folder);
        QCOMPARE(program->form->Builder().PictureCount, 3);
        program->Find<QLineEdit>("NewLibEdit")->setText("Typed");
        // Turning on subfolders searches again: 3 pictures in Nest and 2 in Nest/Inner give 5, and
        // the name typed by hand is kept instead of a new proposed name.
        program->Find<QCheckBox>("CBInclude")->click();
        QCOMPARE(program->form->Builder().PictureCount, 5);
        QCOMPARE(program->Text("Label5"), QString("Number of valid pictures: 5"));
        QCOMPARE(program->Find<QLineEdit>("NewLibEdit")->text(), QString("Typed"));
    }

    void cancelStopsASearchAfterTheCurrentFolder() {
        auto program = StartProgram();
        QVERIFY(program);
        const QString folder = Home() + "/Deep";
        for (const char* inner : {"Deep/a", "Deep/b", "Deep/c"})
            MakePictureFolder(inner, 2);
        // Without a selected folder, switching subfolders on searches nothing, so the search
        // starts only at SelectFolder below.
        program->Find<QCheckBox>("CBInclude")->click();  // no folder selected yet: no search
        QCOMPARE(program->form->Builder().PictureCount, 0);
        QTest::qWait(50);  // so the search's first message pump is not skipped as too soon
        bool busy = false;
        // The zero-delay timer fires at the search's first event pump and presses Cancel while the
        // search runs; the search stops after the folder it is listing.
        QTimer::singleShot(0, program->form, [&] {
            busy = program->form->Busy();
            QTest::mouseClick(program->Find<QPushButton>("BitBtn1"), Qt::LeftButton);
        });
        program->SelectFolder(folder);
        // The first subfolder was listed to its end; b and c were not.
        QVERIFY(busy);
        QVERIFY(!program->form->isVisible());
        QVERIFY(!program->Work().BuilderContinue);
        QCOMPARE(program->form->Builder().PictureCount, 2);
        QVERIFY(!program->form->Busy());
        // Opening the window again lets the next search run to its end.
        program->ToggleWindow();
        auto* include = program->Find<QCheckBox>("CBInclude");
        // Deep holds pictures only in its subfolders a, b and c; switched on again, the search
        // covers all three, 3 x 2 = 6.
        include->click();  // off: Deep itself holds no pictures
        QCOMPARE(program->form->Builder().PictureCount, 0);
        include->click();
        QCOMPARE(program->form->Builder().PictureCount, 6);
    }

    void nameWithSlashIsRefused() {
        auto program = StartProgram();
        QVERIFY(program);
        MessageBoxWatcher boxes;
        program->SelectFolder(MakePictureFolder("Slash", 3));
        program->Find<QLineEdit>("NewLibEdit")->setText("a/b");
        const size_t lines = program->Work().Log.Lines().size();
        program->ClickOk();
        // QTRY polls until the watcher has answered the box that OK opened.
        QTRY_COMPARE(boxes.texts.size(), 1);
        // The expected box text comes from the same name check and notice text that the form uses,
        // so the test stays right if the wording changes.
        const tz::Status refused = tz::CheckLibraryName("a/b");
        QCOMPARE(refused.notices().size(), size_t{1});
        QCOMPARE(boxes.texts.first(),
                 QString::fromStdString(tz::NoticeText(refused.notices().front())));
        QVERIFY(program->form->isVisible());
        QCOMPARE(program->Work().Log.Lines().size(), lines);
        // The refused name creates nothing: no log line and no subfolder "a" in the libraries
        // folder.
        QVERIFY(!QDir(QString::fromStdString(program->Work().LibrariesFolder) + "/a").exists());
    }

    void moreThan7500PicturesAreWarnedAbout() {
        auto program = StartProgram();
        QVERIFY(program);
        MessageBoxWatcher boxes;
        // 7501 linked pictures, one above the limit, bring exactly one warning box.
        program->SelectFolder(MakeLinkedFolder("Many", 7501));
        QCOMPARE(boxes.texts, QStringList{"Directory(ies) contain more than 7500 bitmaps\n"
                                          "The list has been reduced to the max allowed (7500)."});
        // The count and the proposed name show all 7501 pictures found, although the box says the
        // list was cut to 7500.
        QCOMPARE(program->Text("Label5"), QString("Number of valid pictures: 7501"));
        QCOMPARE(program->Find<QLineEdit>("NewLibEdit")->text(), QString("Many 7501"));
    }
};

TZ_GUI_TEST_MAIN(NewLibraryTest)
#include "tst_newlibrary.moc"
