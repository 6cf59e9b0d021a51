// File > Export poster...: the form's size as columns or print size, the poster made from the
// loaded picture and library with the window answering, Stop, and the held mosaic left alone.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "GuiTestEnvironment.h"
#include "GuiTestFixtures.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PosterDialog.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/DefaultEnglish.h"

namespace {

struct Boxes {
    std::vector<std::string> Informations;
    std::vector<std::string> Warnings;
};

// A started program with a 300 x 200 picture and a library of 20 tiles of 32 pixels.
std::unique_ptr<tz::MainWindow> StartWithPictureAndLibrary(const QString& folder, Boxes& boxes) {
    auto window = StartMainWindow([&boxes](bool warning, const std::string& text) {
        (warning ? boxes.Warnings : boxes.Informations).push_back(text);
    });
    if (!window) return nullptr;
    if (!LoadPictureAndLibrary(*window, folder, 300, 200)) return nullptr;
    return window;
}

}  // namespace

// While installed on the application: `onShown` runs when the running window's Stop button is
// shown. A show event comes at once, however fast the poster is made.
struct StopButtonShown : QObject {
    explicit StopButtonShown(std::function<void(QPushButton*)> onShown)
        : onShown(std::move(onShown)) {
        qApp->installEventFilter(this);
    }
    ~StopButtonShown() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == "PosterStopBtn")
            if (auto* button = qobject_cast<QPushButton*>(watched)) onShown(button);
        return false;
    }
    std::function<void(QPushButton*)> onShown;
};

class PosterExportTest : public QObject {
    Q_OBJECT

  private slots:
    // The form: columns, or a print width at a dpi turned into columns; the result line follows;
    // the format puts its extension on the file.
    void formGivesColumnsTileAndFile() {
        tz::LoadDefaultEnglish();  // as the program does before any window opens
        tz::PosterDialog dialog({300, 200, 32, "/tmp/beach_poster.jpg"});
        auto* columns = dialog.findChild<QSpinBox*>("PosterColumns");
        auto* tile = dialog.findChild<QSpinBox*>("PosterTile");
        QCOMPARE(tile->maximum(), 32);
        QCOMPARE(tile->minimum(), 8);
        columns->setValue(30);
        tile->setValue(10);
        QCOMPARE(dialog.findChild<QLabel*>("PosterResult")->text(),
                 QString("30 x 20 tiles, 300 x 200 pixels (0.1 megapixels)"));
        QCOMPARE(dialog.Choice().Columns, 30);

        // 10 cm at 254 dpi are 1000 pixels: 100 tiles of 10.
        dialog.findChild<QRadioButton*>("PosterByPrint")->setChecked(true);
        dialog.findChild<QDoubleSpinBox*>("PosterPrintWidth")->setValue(10);
        dialog.findChild<QSpinBox*>("PosterDpi")->setValue(254);
        QCOMPARE(dialog.Choice().Columns, 100);
        QVERIFY(dialog.findChild<QLabel*>("PosterResult")->text().startsWith("100 x 67 tiles"));
        dialog.findChild<QComboBox*>("PosterUnit")->setCurrentIndex(1);  // 10 inches
        QCOMPARE(dialog.Choice().Columns, 254);

        dialog.findChild<QComboBox*>("PosterFormat")->setCurrentIndex(3);
        QCOMPARE(dialog.Choice().File, std::string("/tmp/beach_poster.dzi"));
        dialog.findChild<QComboBox*>("PosterFormat")->setCurrentIndex(2);
        QCOMPARE(dialog.Choice().File, std::string("/tmp/beach_poster.tif"));
    }

    // The poster is written where the user said and the window says so; the grid and the mosaic
    // the window holds stay.
    void exportWritesThePosterAndSaysWhere() {
        QTemporaryDir folder;
        Boxes boxes;
        auto window = StartWithPictureAndLibrary(folder.path(), boxes);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        const int columns = work.GridColumns, rows = work.GridRows;
        const std::string file = (folder.path() + "/poster.png").toStdString();
        tz::PosterDialogInput asked;
        window->FileDialogs.Poster = [&](const tz::PosterDialogInput& input) {
            asked = input;
            return std::optional<tz::PosterChoice>({20, 8, file});
        };
        const size_t warnings = boxes.Warnings.size();  // start-up ones, if any
        Trigger(*window, "ExportPoster");
        QCOMPARE(asked.SourceWidth, 300);
        QCOMPARE(asked.LargestTile, 32);
        QCOMPARE(boxes.Warnings.size(), warnings);
        QCOMPARE(boxes.Informations.back(), "The poster was saved as " + file);
        tz::Picture poster;
        QVERIFY(tz::LoadPictureFile(file, poster).ok());
        QCOMPARE(poster.Width(), 160);
        QCOMPARE(poster.Height(), 104);  // 13 rows: 20 x 200 / 300
        QCOMPARE(work.GridColumns, columns);
        QCOMPARE(work.GridRows, rows);
        QVERIFY(!work.Rendering);
        QVERIFY(!window->findChild<QDialog*>("PosterRunning"));
    }

    // Stop, pressed while the poster is made: nothing is written.
    void stopLeavesNoFile() {
        QTemporaryDir folder;
        Boxes boxes;
        auto window = StartWithPictureAndLibrary(folder.path(), boxes);
        QVERIFY(window);
        const std::string file = (folder.path() + "/stopped.jpg").toStdString();
        window->FileDialogs.Poster = [&](const tz::PosterDialogInput&) {
            return std::optional<tz::PosterChoice>({400, 8, file});
        };
        bool pressed = false;
        {
            const StopButtonShown shown([&](QPushButton* stop) {
                stop->click();
                pressed = true;
            });
            Trigger(*window, "ExportPoster");
        }
        QVERIFY(pressed);
        QCOMPARE(boxes.Informations.back(),
                 std::string("The poster was stopped; nothing was saved."));
        QVERIFY(!std::filesystem::exists(file));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                               std::filesystem::directory_iterator()),
                 2);  // the picture and the library only
        QVERIFY(!window->Work().AbortRequested);
    }

    // The Preferences' tile usage limits hold for the poster as for the normal renderer: limits
    // that cannot be met are refused before anything is made, naming the smallest that works.
    void thePreferencesLimitsApply() {
        QTemporaryDir folder;
        Boxes boxes;
        auto window = StartWithPictureAndLibrary(folder.path(), boxes);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        const std::string file = (folder.path() + "/limited.png").toStdString();
        window->FileDialogs.Poster = [&](const tz::PosterDialogInput&) {
            return std::optional<tz::PosterChoice>({20, 8, file});  // 20 x 13 cells, 20 tiles
        };
        work.Prefs.Limits = {12, false};
        const size_t warnings = boxes.Warnings.size();
        Trigger(*window, "ExportPoster");
        QCOMPARE(boxes.Warnings.size(), warnings + 1);
        QVERIFY2(boxes.Warnings.back().starts_with("The poster could not be made.\n"),
                 boxes.Warnings.back().c_str());
        QVERIFY2(boxes.Warnings.back().ends_with(" is 13."), boxes.Warnings.back().c_str());
        QVERIFY(!std::filesystem::exists(file));

        work.Prefs.Limits = {13, true};
        Trigger(*window, "ExportPoster");
        QCOMPARE(boxes.Warnings.size(), warnings + 1);
        QCOMPARE(boxes.Informations.back(), "The poster was saved as " + file);
    }

    // After a switch to German the menu item, the form, the window shown while the poster is
    // made and what is said afterwards are German; back in English, English again.
    void theTextsFollowALanguageSwitch() {
        QTemporaryDir folder;
        Boxes boxes;
        auto window = StartWithPictureAndLibrary(folder.path(), boxes);
        QVERIFY(window);
        auto* combo = window->Toolbox()->findChild<QComboBox*>("LanguageCombo");
        QVERIFY(combo->findText("German") >= 0);
        combo->setCurrentIndex(combo->findText("German"));
        QCOMPARE(window->findChild<QAction*>("ExportPoster")->text(),
                 QString("Poster exportieren..."));

        tz::PosterDialog dialog({300, 200, 32, "/tmp/beach_poster.jpg"});
        QCOMPARE(dialog.windowTitle(), QString("Poster exportieren"));
        QCOMPARE(dialog.findChild<QRadioButton*>("PosterByColumns")->text(),
                 QString("Kachelspalten"));
        QCOMPARE(dialog.findChild<QRadioButton*>("PosterByPrint")->text(), QString("Druckbreite"));
        QCOMPARE(dialog.findChild<QComboBox*>("PosterUnit")->itemText(1), QString("Zoll"));
        QCOMPARE(dialog.findChild<QComboBox*>("PosterFormat")->itemText(0),
                 QString("JPEG-Bild (.jpg)"));
        QCOMPARE(dialog.findChild<QPushButton*>("PosterBrowse")->text(), QString("Durchsuchen..."));
        QCOMPARE(dialog.findChild<QSpinBox*>("PosterTile")->suffix(), QString(" Pixel"));
        dialog.findChild<QSpinBox*>("PosterColumns")->setValue(30);
        dialog.findChild<QSpinBox*>("PosterTile")->setValue(10);
        QCOMPARE(dialog.findChild<QLabel*>("PosterResult")->text(),
                 QString("30 x 20 Kacheln, 300 x 200 Pixel (0.1 Megapixel)"));

        const std::string file = (folder.path() + "/poster.jpg").toStdString();
        window->FileDialogs.Poster = [&](const tz::PosterDialogInput&) {
            return std::optional<tz::PosterChoice>({400, 8, file});
        };
        QString stopText;
        {
            const StopButtonShown shown([&](QPushButton* stop) { stopText = stop->text(); });
            Trigger(*window, "ExportPoster");
        }
        QCOMPARE(stopText, QString("Stopp"));
        QCOMPARE(boxes.Informations.back(), "Das Poster wurde gespeichert unter " + file);

        combo->setCurrentIndex(combo->findText("English"));
        QCOMPARE(window->findChild<QAction*>("ExportPoster")->text(), QString("Export poster..."));
    }

    // Without a library there is nothing to make a poster of: the user is told, nothing asked.
    void withoutALibraryNothingIsAsked() {
        Boxes boxes;
        auto window = StartMainWindow([&boxes](bool warning, const std::string& text) {
            (warning ? boxes.Warnings : boxes.Informations).push_back(text);
        });
        QVERIFY(window);
        window->Work().LibraryCount = 0;
        bool asked = false;
        window->FileDialogs.Poster = [&](const tz::PosterDialogInput&) {
            asked = true;
            return std::optional<tz::PosterChoice>();
        };
        Trigger(*window, "ExportPoster");
        QVERIFY(!asked);
        QCOMPARE(boxes.Informations.back(),
                 std::string("Load a source picture and a tile library first."));
    }
};

TZ_GUI_TEST_MAIN(PosterExportTest)
#include "tst_posterexport.moc"
