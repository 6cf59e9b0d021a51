// The window program under a memory limit: a mosaic that does not fit in the address space left
// is reported as too large in the Logbook and in a message, and the window goes on working.
// The limit (RLIMIT_AS) holds for this test program only; it cannot work under the address
// sanitizer, which reserves terabytes of address space, so this test belongs to the plain build.
#include <sys/resource.h>

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "GuiTestEnvironment.h"
#include "GuiTestFixtures.h"
#include "gui/main/MainWindow.h"
#include "gui/main/XtraViewer.h"
#include "imageio/ImageIO.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"

namespace {

// Room left above what the program already uses: enough for the enlarged source, too little for
// the mosaic beside it (73 megapixels, some 220 MB a picture), plenty for a small mosaic.
constexpr rlim_t kRoomBytes = 350ull << 20;

struct Warnings {
    std::vector<std::string> Texts;
};

// The address space in use now, from the kernel's figures (VmSize, in kB).
rlim_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            rlim_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes << 10;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Limits the address space to what is in use plus `room`, and puts the old limit back.
class AddressSpaceLimit {
  public:
    explicit AddressSpaceLimit(rlim_t room) {
        ok_ = getrlimit(RLIMIT_AS, &saved_) == 0;
        rlimit limit = saved_;
        limit.rlim_cur = AddressSpaceInUse() + room;
        ok_ = ok_ && limit.rlim_cur > room && limit.rlim_cur <= saved_.rlim_max &&
              setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() {
        if (ok_) setrlimit(RLIMIT_AS, &saved_);
    }
    bool Ok() const { return ok_; }

  private:
    rlimit saved_{};
    bool ok_ = false;
};

// Logbook lines that begin with `start`.
int LinesStartingWith(const tz::Workspace& work, const std::string& start) {
    const auto& lines = work.Log.Lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

std::string WriteSource(const QString& folder) {
    tz::Picture picture(1000, 750);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            uint8_t* px = picture.Pixel(x, y);
            px[0] = static_cast<uint8_t>(x / 4), px[1] = static_cast<uint8_t>(y / 3), px[2] = 90;
        }
    const std::string path = (folder + "/source.png").toStdString();
    return tz::SavePng(picture, path).ok() ? path : std::string();
}

std::string WriteLibrary(const QString& folder) {
    constexpr int kTile = 24, kCount = 9;
    tz::Picture sheet(3 * kTile, 3 * kTile);
    for (int k = 0; k < kCount; ++k) {
        const tz::CellOrigin cell = tz::TileCellOrigin(k, kTile, 3);
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) {
                uint8_t* px =
                    sheet.Pixel(static_cast<int>(cell.X) + x, static_cast<int>(cell.Y) + y);
                px[0] = static_cast<uint8_t>(k * 28), px[1] = 128, px[2] = 255 - px[0];
            }
    }
    const std::string base = (folder + "/Nine").toStdString();
    return tz::WriteLibraryFile(sheet, kTile, kCount, 95, base).ok() ? base + ".tlc" : "";
}

// The program with the nine-tile library and the 1000 x 750 source loaded; warning boxes are
// kept in `warnings`.
std::unique_ptr<tz::MainWindow> StartWithSourceAndLibrary(const QString& folder,
                                                          Warnings& warnings) {
    const std::string source = WriteSource(folder);
    const std::string library = WriteLibrary(folder);
    if (source.empty() || library.empty()) return nullptr;
    auto window = StartMainWindow([&warnings](bool warning, const std::string& text) {
        if (warning) warnings.Texts.push_back(text);
    });
    if (!window) return nullptr;
    OpenWithButton(*window, "LibraryBtn", library);
    OpenWithButton(*window, "SourceBtn", source);
    if (window->Work().LibraryCount != 9 || window->Work().SourcePicture.Width() != 1000)
        return nullptr;
    warnings.Texts.clear();
    return window;
}

constexpr const char* kTooLargeWarning =
    "Error: the mosaic you are trying to make is too large.\nPlease reduce the size (amount or "
    "tile size) and try again.";

}  // namespace

class MemoryLimitTest : public QObject {
    Q_OBJECT

  private slots:
    void tooLargeMosaicIsReportedAndTheWindowGoesOn() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than any limit allows");
#endif
        QTemporaryDir folder;
        Warnings warnings;
        auto window = StartWithSourceAndLibrary(folder.path(), warnings);
        QVERIFY(window);
        tz::Workspace& work = window->Work();

        AddressSpaceLimit limit(kRoomBytes);
        QVERIFY(limit.Ok());
        // 412 x 309 tiles of 24 pixels: 73 megapixels, within the size limit of the mosaic.
        Child<QScrollBar>(*window, "SizeBar")->setValue(24);
        Child<QScrollBar>(*window, "AmountBar")->setValue(99);
        Child<QScrollBar>(*window, "XXLBar")->setValue(5);
        QCOMPARE(work.GridColumns, 412);
        auto* startBtn = Child<QToolButton>(*window, "StartBtn");
        startBtn->click();
        QVERIFY(QTest::qWaitFor([&] { return !work.Rendering; }));
        QCOMPARE(LinesStartingWith(work, "Error: too large mosaic selected"), 1);
        QCOMPARE(warnings.Texts.size(), size_t{1});
        QCOMPARE(warnings.Texts[0], std::string(kTooLargeWarning));
        QCOMPARE(LinesStartingWith(work, "Total creation time"), 0);
        // The source picture is back for the next try.
        QCOMPARE(work.SourcePicture.Width(), 1000);
        QCOMPARE(Child<QLabel>(*window, "Label14")->text(), QString("Create mosaic"));

        // Still under the limit, a small mosaic is made.
        warnings.Texts.clear();
        Child<QScrollBar>(*window, "AmountBar")->setValue(10);
        startBtn->click();
        QVERIFY(QTest::qWaitFor([&] { return !work.Rendering; }));
        QVERIFY(warnings.Texts.empty());
        QCOMPARE(LinesStartingWith(work, "Total creation time"), 1);
        QCOMPARE(work.MosaicPicture.Width(), work.GridColumns * 24);
        QCOMPARE(LinesStartingWith(work, "Error: too large mosaic selected"), 1);
    }

    void tooLargeXtraMosaicIsReportedAndTheWindowGoesOn() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than any limit allows");
#endif
        QTemporaryDir folder;
        Warnings warnings;
        auto window = StartWithSourceAndLibrary(folder.path(), warnings);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        Child<QAction>(*window, "On2")->trigger();
        QVERIFY(work.XtraLargeOn);

        AddressSpaceLimit limit(kRoomBytes);
        QVERIFY(limit.Ok());
        Child<QScrollBar>(*window, "SizeBar")->setValue(24);
        Child<QScrollBar>(*window, "AmountBar")->setValue(99);
        Child<QScrollBar>(*window, "XXLBar")->setValue(9);
        // The one picture of an Xtra large run alone, within the size limit of the mode, is
        // larger than the room left.
        const int64_t bytes = int64_t{work.GridColumns} * 24 * work.GridRows * 24 * 3;
        QVERIFY2(bytes > static_cast<int64_t>(kRoomBytes), qPrintable(QString::number(bytes)));
        auto* startBtn = Child<QToolButton>(*window, "StartBtn");
        startBtn->click();
        QVERIFY(QTest::qWaitFor([&] { return !work.Rendering; }));
        QCOMPARE(LinesStartingWith(work, "Error: too large mosaic selected"), 1);
        QCOMPARE(warnings.Texts.size(), size_t{1});
        QCOMPARE(warnings.Texts[0], std::string(kTooLargeWarning));
        QCOMPARE(Child<QLabel>(*window, "Label14")->text(), QString("Create mosaic"));

        // Still under the limit, a small Xtra large mosaic is made.
        warnings.Texts.clear();
        Child<QScrollBar>(*window, "AmountBar")->setValue(10);
        startBtn->click();
        QVERIFY(QTest::qWaitFor([&] { return !work.Rendering; }));
        QVERIFY(warnings.Texts.empty());
        QCOMPARE(window->XtraView()->XtraPicture().Width(), work.GridColumns * 24);
        QCOMPARE(LinesStartingWith(work, "Error: too large mosaic selected"), 1);
    }
};

TZ_GUI_TEST_MAIN(MemoryLimitTest)
#include "tst_memorylimit.moc"
