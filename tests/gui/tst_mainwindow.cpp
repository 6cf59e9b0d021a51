/*
 * Starts a full main window for each test through StartMainWindow and checks it from the outside,
 * through named child objects, key clicks, mouse clicks and sent events, against the Workspace
 * returned by Work(). Message boxes are captured by RecordingFrontEnd, by a callback given to
 * StartMainWindow, or by a timer that reads and closes the modal box from inside its event loop.
 * The settings file under the data folder and the chosen language and style outlive a single test.
 * So tests that change them set English and Diamond again before they end, and the
 * missing-language test restores the file right after the window starts.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "GuiTestEnvironment.h"
#include "base/FrontEnd.h"
#include "base/IniFile.h"
#include "base/ScaleSize.h"
#include "gui/common/QtFrontEnd.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/help/HelpFiles.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "imageio/ImageIO.h"
#include "lang/Texts.h"
#include "library/LibraryFormat.h"
#include "workspace/Folders.h"
#include "workspace/Settings.h"

namespace {

// Records message boxes instead of showing them.
class RecordingFrontEnd : public tz::FrontEnd {
  public:
    // Each message is appended instead of shown, so no modal box blocks the test. The test
    // installs it by assigning Work().Front.
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    void ShowInformation(const std::string& text) override { information.push_back(text); }
    std::vector<std::string> warnings, information;
};

// Returns the text before the first '=' on each line, trimmed and in file order, with duplicates
// kept; lines without '=', such as section headers, are skipped. For example, "ShowGrid = 1" gives
// "ShowGrid". A file that cannot be opened gives an empty list.
QStringList SettingsKeys(const tz::Workspace& work) {
    QFile file(QString::fromStdString(work.SettingsFile()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList keys;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (line.contains('=')) keys << line.section('=', 0, 0).trimmed();
    return keys;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Every name must be found somewhere under the window; the name is the failure message.
    void opensWithEveryNamedControl() {
        auto window = StartMainWindow();
        QVERIFY(window);
        const char* names[] = {
            "Panel6",        "PrepGroup",    "CreateGroup", "EnhanceGroup",  "AutoGroup",
            "SourceBtn",     "LibraryBtn",   "Label2",      "Label12",       "Label3",
            "Label13",       "SizeBar",      "SizeLabel",   "AmountBar",     "AmounTscLabel",
            "QBar",          "QualityLabel", "DistanceBar", "DistanceLabel", "StartBtn",
            "Label14",       "Label16",      "EnhanceBtn",  "Label8",        "Label17",
            "RBOriginal",    "RBMosaic",     "RBEnhanced",  "XXLBar",        "XtraLabel",
            "CBAutoEnhance", "RBAuto1",      "RBAuto4",     "Label19",       "Viewer",
            "Label9",        "ViewBar",      "ZoomPanel",   "FitBtn",        "OneZoomBtn",
            "TwoZoomBtn",    "Label11",      "BlendBar",    "WindowBtn",     "ProgBar",
            "DateTimer"};
        for (const char* name : names)
            QVERIFY2(window->findChild<QObject*>(name) != nullptr, name);
        QVERIFY(window->windowTitle().startsWith("Tessarin Zudi"));
        QVERIFY(window->Work().Created);

        auto* sizeBar = window->findChild<QScrollBar*>("SizeBar");
        // The tile-size bar runs from 24 up to TileSizeBarMaximum of the library tile size. It
        // starts at 36, with a step of 2 and a page of 4.
        QCOMPARE(sizeBar->minimum(), 24);
        // The default library, loaded at start, has tiles of 72 pixels.
        QCOMPARE(window->Work().LibraryTileSize, 72);
        QCOMPARE(sizeBar->maximum(), tz::TileSizeBarMaximum(72));
        QCOMPARE(sizeBar->value(), 36);
        QCOMPARE(sizeBar->singleStep(), 2);
        QCOMPARE(sizeBar->pageStep(), 4);
        auto* viewBar = window->findChild<QScrollBar*>("ViewBar");
        // The zoom bar is in percent: fitZoomFollowsTheMosaicSize checks Scale() as value / 100,
        // so 25..200 means 0.25x to 2x.
        QCOMPARE(viewBar->minimum(), 25);
        QCOMPARE(viewBar->maximum(), 200);
        // At start, with no mosaic yet, the auto group and blend bar are hidden, Enhance and
        // Mosaic are disabled, and Original is selected.
        QVERIFY(!window->findChild<QWidget*>("AutoGroup")->isVisible());
        QVERIFY(!window->findChild<QWidget*>("BlendBar")->isVisible());
        QVERIFY(!window->findChild<QWidget*>("EnhanceBtn")->isEnabled());
        QVERIFY(!window->findChild<QWidget*>("RBMosaic")->isEnabled());
        QVERIFY(window->findChild<QRadioButton*>("RBOriginal")->isChecked());
        // Captions come from the English language file.
        QCOMPARE(window->findChild<QLabel*>("Label14")->text(), QString("Create mosaic"));
        QCOMPARE(window->findChild<QToolButton*>("StartBtn")->toolTip(),
                 QString("Start to create the photomosaic"));
    }

    void menuShortcutsAreFixed() {
        auto window = StartMainWindow();
        QVERIFY(window);
        const std::pair<const char*, QKeySequence> shortcuts[] = {
            {"Readsource1", QKeySequence("Ctrl+O")},  {"Savemosaic1", QKeySequence("Ctrl+S")},
            {"Printmosaic1", QKeySequence("Ctrl+P")}, {"Loadlibrary1", QKeySequence("Ctrl+L")},
            {"On1", QKeySequence("Alt+M")},           {"On2", QKeySequence("Alt+X")},
            {"ToolBox1", QKeySequence("Ctrl+T")}};
        for (const auto& [name, keys] : shortcuts) {
            auto* action = window->findChild<QAction*>(name);
            QVERIFY2(action, name);
            QCOMPARE(action->shortcut(), keys);
        }
        // Both mode menus start with their Off item checked.
        QVERIFY(window->findChild<QAction*>("Off1")->isChecked());
        QVERIFY(window->findChild<QAction*>("Off2")->isChecked());

        // Ctrl+T shows the toolbox in front; once the main window is active again (a click on
        // it), Ctrl+T brings the toolbox back to the front instead of hiding it; Ctrl+T in the
        // toolbox itself hides it.
        tz::ToolboxWindow* toolbox = window->Toolbox();
        QVERIFY(!toolbox->isVisible());
        // Activating a window is asynchronous, so QTRY_VERIFY polls until the toolbox is both
        // shown and active.
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(toolbox->isVisible() && toolbox->isActiveWindow());
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(toolbox->isActiveWindow());
        QVERIFY(toolbox->isVisible());
        QTest::keyClick(toolbox, Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(!toolbox->isVisible());
    }

    // Menus open from the keyboard (Alt+first letter), and F1 opens the guide.
    void menusHaveMnemonicsAndF1OpensTheGuide() {
        auto window = StartMainWindow();
        QVERIFY(window);
        // Names are used as they stand; every title must start with '&' so Alt plus the first
        // letter opens it.
        for (const char* name : {"File1", "Library1", "AutoTessarize1", "Xtralarge1", "ools1"})
            QVERIFY2(window->findChild<QMenu*>(name)->title().startsWith('&'), name);
        QVERIFY(window->findChild<QAction*>("Readsource1")->text().startsWith('&'));
        QStringList opened;
        // Opening is replaced by a lambda that records the local file path and returns true, so no
        // outside viewer starts. F1 must then ask for the file HelpFileToOpen gives for the Chm
        // document.
        window->OpenExternally = [&opened](const QUrl& address) {
            opened << address.toLocalFile();
            return true;
        };
        QTest::keyClick(window.get(), Qt::Key_F1);
        QCOMPARE(opened, QStringList{tz::HelpFileToOpen(window->Work().ProgramFolder,
                                                        tz::HelpDocument::Chm)});
    }

    // Switching the language puts every visible text in the new language at once, figures
    // included.
    void aLanguageSwitchKeepsTheFigures() {
        auto window = StartMainWindow();
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        // Started before the switch, so the labels checked below carry the workspace's figures
        // when the new language replaces their text.
        window->findChild<QToolButton*>("StartBtn")->click();
        auto* combo = window->Toolbox()->findChild<QComboBox*>("LanguageCombo");
        QVERIFY(combo->findText("German") >= 0);
        // Changing the index switches the language synchronously, so the labels can be read right
        // after.
        combo->setCurrentIndex(combo->findText("German"));
        const auto label = [&](const char* name) {
            return window->findChild<QLabel*>(name)->text();
        };
        QCOMPARE(label("Label12"),
                 QString("Größe: %1 x %2").arg(work.SourceWidth).arg(work.SourceHeight));
        QCOMPARE(label("Label16"),
                 QString("Größe: %1x%2 Kacheln").arg(work.GridColumns).arg(work.GridRows));
        QCOMPARE(label("Label13"), QString("Bibl: Food 1250"));
        QVERIFY2(label("Label17").startsWith("Farbübereinstimmung"), qPrintable(label("Label17")));
        QVERIFY2(label("Label17").contains('%'), qPrintable(label("Label17")));
        QVERIFY(label("Panel1").startsWith(" Mosaik: "));
        QCOMPARE(window->findChild<QWidget*>("Form2")->windowTitle(), QString("Neue Bibliothek"));
        QCOMPARE(window->findChild<QMenu*>("File1")->title(), QString("&Datei"));
        // Back to English for the tests that follow.
        combo->setCurrentIndex(combo->findText("English"));
        QCOMPARE(label("Label13"), QString("Lib: Food 1250"));
    }

    // A Language setting naming a file that is gone: the window comes up in English and says
    // so, and choosing a language from the list (which selects none) switches to it.
    void aMissingLanguageFallsBackToEnglish() {
        // Writes Language=Gone into the settings file the window reads at start. The result of
        // Load is discarded, so the write and save are what is checked.
        tz::IniFile ini;
        const std::string settings = tz::DataHome() + "/QVR/Tessarin Zudi/TessarinZudi.ini";
        (void)ini.Load(settings);
        QVERIFY(ini.WriteString("Settings", "Language", "Gone"));
        QVERIFY(ini.Save(settings));
        std::vector<std::string> warnings;
        // The callback receives (warning, text) for each message at start; only warnings are kept.
        auto window = StartMainWindow([&warnings](bool warning, const std::string& text) {
            if (warning) warnings.push_back(text);
        });
        // English is restored in the file before any check below can end the test early, so later
        // tests start in English.
        QVERIFY(ini.WriteString("Settings", "Language", "English"));
        QVERIFY(ini.Save(settings));
        QVERIFY(window);
        QCOMPARE(warnings.size(), size_t{1});
        // The warning is the LanguageNotRead text, a newline, then a path that ends in Gone.lan.
        QVERIFY(warnings[0].starts_with(tz::MessageText(tz::Message::LanguageNotRead) + "\n"));
        QVERIFY(warnings[0].ends_with("Gone.lan"));
        QCOMPARE(window->findChild<QMenu*>("File1")->title(), QString("&File"));
        QCOMPARE(window->findChild<QLabel*>("Label14")->text(), QString("Create mosaic"));
        auto* combo = window->Toolbox()->findChild<QComboBox*>("LanguageCombo");
        // No item is current because no listed language is Gone, so choosing English below is a
        // real change.
        QCOMPARE(combo->currentIndex(), -1);
        // Sorted by name.
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        QCOMPARE(names, (QStringList{"English", "French", "German"}));
        combo->setCurrentIndex(combo->findText("English"));
        QCOMPARE(window->Work().LanguageName, std::string("English"));
    }

    // Every window opens inside the available screen area (this screen is narrower than the
    // main window's design size): no title bar or menu off the screen.
    void windowsOpenInsideTheScreen() {
        auto window = StartMainWindow();
        QVERIFY(window);
        // availableGeometry leaves out the areas the desktop reserves, so the frame has to lie
        // inside what the user can reach.
        const QRect area = window->screen()->availableGeometry();
        QVERIFY(window->frameGeometry().left() >= area.left());
        QVERIFY(window->frameGeometry().top() >= area.top());
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(window->Toolbox()->isVisible());
        // On failure, prints the toolbox frame as x,y widthxheight.
        QVERIFY2(area.contains(window->Toolbox()->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(window->Toolbox()->frameGeometry().x())
                                .arg(window->Toolbox()->frameGeometry().y())
                                .arg(window->Toolbox()->frameGeometry().width())
                                .arg(window->Toolbox()->frameGeometry().height())));
        window->findChild<QAction*>("Newlibrary1")->trigger();
        auto* newLibrary = window->findChild<QWidget*>("Form2");
        QTRY_VERIFY(newLibrary->isVisible());
        QVERIFY(area.contains(newLibrary->frameGeometry()));
    }

    // The open dialog is large enough to show a long file name whole, and opens on the file.
    void theFileDialogShowsItsColumnsWhole() {
        auto window = StartMainWindow();
        QVERIFY(window);
        // The folder and the picture in it are removed when folder goes out of scope.
        QTemporaryDir folder;
        const QString name = "a holiday picture with a rather long name, taken at the sea.png";
        QVERIFY(tz::SavePng(tz::BlackPicture(20, 20), (folder.path() + "/" + name).toStdString()));
        int nameWidth = 0, columnWidth = 0;
        QString selected;
        // OpenFile runs a modal dialog in its own event loop. The timer fires inside that loop
        // every 20 ms until the dialog is the active modal widget, then reads the selection and
        // the name column width and rejects the dialog so OpenFile returns. If no view named
        // treeView is found, both widths stay 0 and the last check fails.
        QTimer poll;  // until the dialog is open
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll.stop();
            selected = dialog->selectedFiles().value(0);
            auto* list = dialog->findChild<QTreeView*>("treeView");
            if (list) {
                nameWidth = list->fontMetrics().horizontalAdvance(name);
                columnWidth = list->header()->sectionSize(0);
            }
            dialog->reject();
        });
        poll.start();
        const QString chosen =
            window->FileDialogs.OpenFile("Open file", folder.path() + "/" + name, "*.png");
        QVERIFY(chosen.isEmpty());  // cancelled
        QCOMPARE(QFileInfo(selected).fileName(), name);
        QVERIFY2(columnWidth > nameWidth,
                 qPrintable(QString("name %1 in column %2").arg(nameWidth).arg(columnWidth)));
    }

    void fitZoomFollowsTheMosaicSize() {
        auto window = StartMainWindow();
        QVERIFY(window);
        tz::Viewer* viewer = window->MainViewer();
        const int frame = viewer->frameWidth();
        // Twice the frame width is added so the viewport itself measures exactly 719 x 591.
        viewer->setFixedSize(719 + 2 * frame, 591 + 2 * frame);
        QTRY_COMPARE(viewer->viewport()->size(), QSize(719, 591));
        auto* viewBar = window->findChild<QScrollBar*>("ViewBar");
        auto* fit = window->findChild<QToolButton*>("FitBtn");
        struct Case {
            int columns, rows, tile, expected;
        };
        // The expected values match the smaller of 719/width and 591/height, times 95 and rounded,
        // then held to 25..200. Case 1 gives 0.1997 x 95 = 19, raised to 25. Case 3 gives 591/48 =
        // 12.31, so it is cut to 200.
        const Case cases[] = {{100, 75, 36, 25},  // 3600 x 2700: 19, raised to the minimum
                              {10, 10, 36, 156},  // 360 x 360: 1.6417 x 95
                              {2, 2, 24, 200}};   // small: the maximum
        for (const Case& c : cases) {
            tz::Workspace& work = window->Work();
            work.GridColumns = c.columns;
            work.GridRows = c.rows;
            work.TileWidth = work.TileHeight = c.tile;
            // The fit reads the grid and tile fields set just above, so the mosaic size is columns
            // x tile by rows x tile.
            QTest::mouseClick(fit, Qt::LeftButton);
            QCOMPARE(viewBar->value(), c.expected);
            QCOMPARE(viewer->Scale(), c.expected / 100.0);
        }
        QTest::mouseClick(window->findChild<QToolButton*>("OneZoomBtn"), Qt::LeftButton);
        QCOMPARE(viewBar->value(), 100);
        QTest::mouseClick(window->findChild<QToolButton*>("TwoZoomBtn"), Qt::LeftButton);
        QCOMPARE(viewBar->value(), 200);
    }

    void droppingTwoFilesShowsTheOneFileMessage() {
        auto window = StartMainWindow();
        QVERIFY(window);
        RecordingFrontEnd recorder;
        window->Work().Front = &recorder;
        const std::string sourceBefore = window->Work().SourceFile;
        QMimeData data;
        // Two URLs are enough to trigger the one-file message; neither file needs to exist.
        data.setUrls({QUrl::fromLocalFile("/tmp/a.jpg"), QUrl::fromLocalFile("/tmp/b.jpg")});
        QWidget* target = window->MainViewer()->viewport();
        // Sent straight to the viewport. The enter event must be accepted, because a real drag
        // delivers no drop to a widget that refused the enter.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(recorder.information.size(), size_t{1});
        QCOMPARE(recorder.information[0],
                 std::string("You can drop only one image file at a time!"));
        // The rejected drop leaves the source file as it was.
        QCOMPARE(window->Work().SourceFile, sourceBefore);
    }

    void logbookPageShowsAddedLines() {
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* memo = window->Toolbox()->findChild<QPlainTextEdit*>("LogMemo");
        QVERIFY(memo);
        QVERIFY(memo->isReadOnly());
        // The heading, then the lines of the default library's load at start.
        const QString atStart = memo->toPlainText();
        QVERIFY(atStart.startsWith("Log book of actions and commands\n"));
        QVERIFY(
            atStart.endsWith("Library: Food 1250\n * Library tile size = 72\n"
                             " * Number of pictures = 1225"));
        // Each added line shows up at once in the memo, after a newline, with no refresh call.
        window->Work().Log.Add("Library: Food");
        window->Work().Log.Add(" * Library tile size = 72");
        QCOMPARE(memo->toPlainText(), atStart + "\nLibrary: Food\n * Library tile size = 72");
    }

    void clickingAPreferenceBoxWritesAllFifteenKeys() {
        auto window = StartMainWindow();
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        // The settings file is deleted first, so every key read back was written by the single
        // click below.
        QFile::remove(QString::fromStdString(work.SettingsFile()));
        window->Toolbox()->show();
        auto* showGrid = window->Toolbox()->findChild<QCheckBox*>("CBShowGrid");
        QVERIFY(showGrid);
        QVERIFY(!showGrid->isChecked());
        QTest::mouseClick(showGrid, Qt::LeftButton);
        QVERIFY(work.Prefs.ShowGrid);
        const QStringList keys = SettingsKeys(work);
        QStringList expected;
        for (const tz::BooleanSetting& setting : tz::BooleanSettings())
            expected << setting.Key;
        // The file must hold exactly the keys of BooleanSettings(), in that order, and nothing
        // else.
        QCOMPARE(keys, expected);
        QVERIFY(QFile(QString::fromStdString(work.SettingsFile())).open(QIODevice::ReadOnly));
    }

    void overrideOffKeepsTheMaximumAtThousand() {
        auto window = StartMainWindow();
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        window->Toolbox()->show();
        auto* spin = window->Toolbox()->findChild<QSpinBox*>("MaxSpin");
        auto* override = window->Toolbox()->findChild<QCheckBox*>("CBOverride");
        QVERIFY(spin && override);
        // With the override on, the spin value becomes MaxSize directly; switching it off sets
        // MaxSize back to 1000 whatever the spin held.
        QTest::mouseClick(override, Qt::LeftButton);  // on
        spin->setValue(2500);
        QCOMPARE(work.MaxSize, 2500);
        QTest::mouseClick(override, Qt::LeftButton);  // off
        QCOMPARE(work.MaxSize, 1000);
        auto* quality = window->Toolbox()->findChild<QScrollBar*>("JPEGQbar");
        quality->setValue(90);
        // The toolbox's own Label2 shows the JPEG quality bar's value as plain digits.
        QCOMPARE(window->Toolbox()->findChild<QLabel*>("Label2")->text(), QString("90"));
    }

    void visualStyleChangeIsLoggedAndStored() {
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* styles = window->Toolbox()->findChild<QComboBox*>("StyleCombo");
        QVERIFY(styles->findText("Diamond") >= 0);
        QVERIFY(styles->findText("Windows") >= 0);
        // Choosing a style adds "New Style: <name>" as the last log line and writes the
        // VisualStyle key to the settings file.
        styles->setCurrentText("Graphite");
        const auto& lines = window->Work().Log.Lines();
        QCOMPARE(lines.back(), std::string("New Style: Graphite"));
        QVERIFY(SettingsKeys(window->Work()).contains("VisualStyle"));
        // Put back so later tests start with the same style.
        styles->setCurrentText("Diamond");
    }

    void scaleChangeResizesButtonImagesAndIsLogged() {
        auto window = StartMainWindow();
        QVERIFY(window);
        const auto iconSide = [&](const char* name) {
            return window->findChild<QToolButton*>(name)->iconSize().width();
        };
        // At 1.25, StartBtn's 50 is 40 x 1.25; WindowBtn's 30 and FitBtn's 25 correspond to 24 and
        // 20 at 1.0. The log shows the factor with two decimals.
        window->StyledFormChangeScale(1.25);
        QCOMPARE(tz::ScaleFactor(), 1.25);
        QCOMPARE(window->Work().Log.Lines().back(), std::string("GUI scale factor: 1.25"));
        QCOMPARE(iconSide("StartBtn"), 50);
        QCOMPARE(iconSide("WindowBtn"), 30);
        QCOMPARE(iconSide("FitBtn"), 25);
        window->StyledFormChangeScale(1.0);
        QCOMPARE(iconSide("StartBtn"), 40);
        QCOMPARE(window->Work().Log.Lines().back(), std::string("GUI scale factor: 1.00"));
    }

    void enhancedViewShowsTheBlendBarAndBlends() {
        auto window = StartMainWindow();
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        auto* enhanced = window->findChild<QRadioButton*>("RBEnhanced");
        // Enabled by hand because no mosaic exists yet. The click must show both the mosaic and
        // overlay layers along with the blend bar.
        enhanced->setEnabled(true);
        enhanced->click();
        QVERIFY(work.MosaicLayer.Visible);
        QVERIFY(work.OverlayLayer.Visible);
        auto* blend = window->findChild<QScrollBar*>("BlendBar");
        QVERIFY(blend->isVisible());
        QCOMPARE(blend->value(), 50);
        // The bar value goes straight into the overlay's MasterAlpha, and the grid layer's alpha
        // changes with it.
        blend->setValue(80);
        QCOMPARE(work.OverlayLayer.MasterAlpha, 80);
        QCOMPARE(work.GridLayer.MasterAlpha, 175);
        // Going back to Original hides both layers and the blend bar again.
        window->findChild<QRadioButton*>("RBOriginal")->click();
        QVERIFY(!work.MosaicLayer.Visible);
        QVERIFY(!work.OverlayLayer.Visible);
        QVERIFY(!blend->isVisible());
    }

    void statusBarShowsDateAndTime() {
        auto window = StartMainWindow();
        QVERIFY(window);
        const QString text = window->findChild<QLabel*>("Panel3")->text();
        // Two spaces, a day of one or two digits, a month word, a four-digit year, three spaces,
        // HH:MM and a trailing space.
        QVERIFY2(
            QRegularExpression("^  \\d{1,2} \\S+ \\d{4}   \\d\\d:\\d\\d $").match(text).hasMatch(),
            qPrintable(text));
        auto* progress = window->findChild<QWidget*>("ProgBar");
        QVERIFY(!progress->isVisible());
    }

    void frontEndMessageBoxShowsTheExactText() {
        // Uses the real Qt front end. The zero-delay timer runs inside the message box's modal
        // loop, reads the text, and clicks Ok so ShowInformation returns.
        tz::QtFrontEnd frontEnd;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        frontEnd.ShowInformation(
            "Library file not found or corrupted.\nPlease load a valid library first.");
        QCOMPARE(
            shown,
            QString("Library file not found or corrupted.\nPlease load a valid library first."));
    }

    // Texts from language files and file names are shown as they are: markup in them (which
    // could name pictures to load) is neither interpreted nor loaded.
    void textsThatLookLikeMarkupAreShownAsText() {
        // The text holds an image tag and bold markup. format starts as RichText, so the check
        // fails if the timer never found the box.
        const QString markup = "<img src=\"/dev/zero\"><b>bold</b>";
        tz::QtFrontEnd frontEnd;
        Qt::TextFormat format = Qt::RichText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            format = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        frontEnd.ShowWarning(markup.toStdString());
        QCOMPARE(format, Qt::PlainText);
        // Labels made by MakeLabel also show their text as plain text.
        QCOMPARE(tz::MakeLabel("Label", markup)->textFormat(), Qt::PlainText);
        // The tooltip is rich text that, once parsed as HTML, gives back the markup text itself;
        // text without markup comes back unchanged.
        const QString tip = tz::PlainToolTip(markup);
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText(), markup);
        QCOMPARE(tz::PlainToolTip("Create mosaic"), QString("Create mosaic"));
    }
};

TZ_GUI_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
