// The self-mosaic tool in the main window: On cuts the picture into the library, a mosaic is
// made of it, Off loads the library file again; too many cells and a missing picture refuse.
#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "GuiTestEnvironment.h"
#include "GuiTestFixtures.h"
#include "base/Rounding.h"
#include "gui/main/MainWindow.h"
#include "lang/Texts.h"

namespace {

// A started program with a picture of width x height and a library of 20 tiles of 32 pixels,
// chosen in the library dialog (so the settings name it); its warnings are recorded.
std::unique_ptr<tz::MainWindow> StartWithPictureAndLibrary(const QString& folder, int width,
                                                           int height,
                                                           std::vector<std::string>& warnings) {
    // Gives null when the window cannot start or the picture and library cannot be loaded, so each
    // test checks the result with QVERIFY before using the window.
    auto window = StartMainWindow();
    if (!window) return nullptr;
    RecordWarnings(*window, warnings);
    if (!LoadPictureAndLibrary(*window, folder, width, height)) return nullptr;
    return window;
}

// On1 and Off1 are read this way to tell which state the self-mosaic tool is in after each
// trigger.
bool Checked(const tz::MainWindow& window, const char* action) {
    return Child<QAction>(window, action)->isChecked();
}

}  // namespace

// Each test builds its own window in its own temporary folder, so no tool state or library carries
// over from one test to the next.
class SelfMosaicTest : public QObject {
    Q_OBJECT

  private slots:
    void onCutsThePictureAndOffLoadsTheLibraryAgain() {
        QTemporaryDir folder;
        std::vector<std::string> warnings;
        auto window = StartWithPictureAndLibrary(folder.path(), 300, 200, warnings);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        // The cut below is checked against whatever GridColumns and GridRows hold after this
        // setting, not against fixed numbers.
        Child<QScrollBar>(*window, "AmountBar")->setValue(10);
        auto* sizeLabel = Child<QLabel>(*window, "SizeLabel");
        // The size label is painted red first, so the check after On can see that turning the tool
        // on sets its text back to black.
        QPalette red = sizeLabel->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        sizeLabel->setPalette(red);

        Trigger(*window, "On1");
        QVERIFY(warnings.empty());
        QVERIFY(Checked(*window, "On1"));
        QVERIFY(LogHas(work, "The Tessarin tool activated"));
        const int cells = work.GridColumns * work.GridRows;
        // The library holds at most side x side tiles, with side the rounded square root of cells
        // + 1: 105 cells give sqrt(106) = 10.3, side 10, so LibraryCount is min(105, 100) = 100
        // and the sheet is 10 tiles wide.
        const int side = tz::Round(std::sqrt(cells + 1.0));
        QCOMPARE(work.LibraryCount, std::min(cells, side * side));
        // The cut tiles take the mosaic's tile width, so the library tile size equals TileWidth.
        QCOMPARE(int{work.LibraryTileSize}, work.TileWidth);
        QCOMPARE(work.TileSheet.Width(), side * work.TileWidth);
        QCOMPARE(Child<QLabel>(*window, "Label13")->text(), QString("Lib: Tessarin Zudi"));
        QCOMPARE(sizeLabel->palette().color(QPalette::WindowText), QColor(Qt::black));

        // The create command uses the cut tiles.
        Child<QToolButton>(*window, "StartBtn")->click();
        // A Normal mosaic exactly GridColumns tiles of TileWidth wide shows the create command ran
        // on the cut tiles.
        QCOMPARE(work.Mosaic.Kind, tz::MosaicKind::Normal);
        QCOMPARE(work.MosaicPicture.Width(), work.GridColumns * work.TileWidth);

        Trigger(*window, "Off1");
        QVERIFY(Checked(*window, "Off1"));
        QVERIFY(LogHas(work, "The Tessarin tool deactivated"));
        // Off loads the library file named in the settings again, so the count and tile size are
        // back at 20 and 32.
        QCOMPARE(work.LibraryCount, 20);
        QCOMPARE(int{work.LibraryTileSize}, 32);
        QCOMPARE(Child<QLabel>(*window, "Label13")->text(), QString("Lib: Tiles"));
        QVERIFY(warnings.empty());
    }

    void tooManyCellsLeaveTheLibraryButMarkTheToolOn() {
        QTemporaryDir folder;
        std::vector<std::string> warnings;
        auto window = StartWithPictureAndLibrary(folder.path(), 1000, 1000, warnings);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        auto* sizeBar = Child<QScrollBar>(*window, "SizeBar");
        // Smallest tiles, the largest amount and XXLBar at 15 together push the grid past 7500
        // cells.
        sizeBar->setValue(sizeBar->minimum());
        auto* amountBar = Child<QScrollBar>(*window, "AmountBar");
        amountBar->setValue(amountBar->maximum());
        Child<QScrollBar>(*window, "XXLBar")->setValue(15);
        QVERIFY(work.GridColumns * work.GridRows > 7500);

        Trigger(*window, "On1");
        QCOMPARE(warnings.size(), size_t{1});
        QCOMPARE(warnings[0], tz::InterfaceText(tz::TextId::TooManyPictures) + "\n" +
                                  tz::InterfaceText(tz::TextId::TryBiggerTileSize));
        // The library stays the 20-tile one, yet On is still checked and logged as activated.
        QCOMPARE(work.LibraryCount, 20);
        QCOMPARE(Child<QLabel>(*window, "Label13")->text(), QString("Lib: Tiles"));
        QVERIFY(Checked(*window, "On1"));
        QVERIFY(LogHas(work, "The Tessarin tool activated"));
    }

    void withoutAPictureTheToolStaysOff() {
        QTemporaryDir folder;
        std::vector<std::string> warnings;
        auto window = StartWithPictureAndLibrary(folder.path(), 300, 200, warnings);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        // With the source picture cleared, On gives one warning, Off stays checked, the auto flag
        // stays false and nothing is logged.
        work.SourcePicture.Clear();
        Trigger(*window, "On1");
        QCOMPARE(warnings.size(), size_t{1});
        QVERIFY(Checked(*window, "Off1"));
        QVERIFY(!work.AutoTessarizeOn);
        QVERIFY(!LogHas(work, "The Tessarin tool activated"));
        QCOMPARE(work.LibraryCount, 20);
    }
};

TZ_GUI_TEST_MAIN(SelfMosaicTest)
#include "tst_selfmosaic.moc"
