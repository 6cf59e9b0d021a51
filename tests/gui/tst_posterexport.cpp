// File > Export poster...: the form's size as columns or print size, the poster made from the
// loaded picture and library with the window answering, Stop, and the held mosaic left alone.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "GuiTestEnvironment.h"
#include "GuiTestFixtures.h"
#include "gui/main/MainWindow.h"
#include "gui/main/PosterDialog.h"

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
    tz::Workspace& work = window->Work();
    const std::string library = WriteLibrary(folder, 32, 20);
    work.SourceFile = WriteSourcePicture(folder, 300, 200);
    if (library.empty() || work.SourceFile.empty()) return nullptr;
    window->FileDialogs.OpenFile = [library](const QString&, const QString&, const QString&) {
        return QString::fromStdString(library + ".tlc");
    };
    Child<QToolButton>(*window, "LibraryBtn")->click();
    if (work.LibraryCount != 20 || !window->LoadSourcePicture().ok()) return nullptr;
    return window;
}

}  // namespace

class PosterExportTest : public QObject {
    Q_OBJECT

  private slots:
    // The form: columns, or a print width at a dpi turned into columns; the result line follows;
    // the format puts its extension on the file.
    void formGivesColumnsTileAndFile() {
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

    // Stop, pressed while the poster is made (the window's events run): nothing is written.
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
        QTimer press;
        connect(&press, &QTimer::timeout, [&] {
            auto* stop = window->findChild<QPushButton*>("PosterStopBtn");
            if (!stop || pressed) return;
            stop->click();
            pressed = true;
        });
        press.start(0);
        Trigger(*window, "ExportPoster");
        press.stop();
        QVERIFY(pressed);
        QCOMPARE(boxes.Informations.back(),
                 std::string("The poster was stopped; nothing was saved."));
        QVERIFY(!std::filesystem::exists(file));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                               std::filesystem::directory_iterator()),
                 2);  // the picture and the library only
        QVERIFY(!window->Work().AbortRequested);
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
