// Xtra large mode in the main window: the menu switch and its groups, the level controls, a run
// into the Xtra large viewer with its automatic save and Save mosaic, a stop press, projects that
// switch the mode on, and the viewer's drawing, wheel zoom and dragging.
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "GuiTestEnvironment.h"
#include "GuiTestFixtures.h"
#include "base/Rounding.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/main/XtraViewer.h"
#include "gui/print/PrintOptionsDialog.h"
#include "imageio/ImageIO.h"
#include "lang/Texts.h"
#include "output/SaveMosaic.h"
#include "viewer/ViewZoom.h"

namespace {

// A started program with a small picture and library loaded from `folder`; its warnings are
// recorded.
std::unique_ptr<tz::MainWindow> StartWithPictureAndLibrary(const QString& folder,
                                                           std::vector<std::string>& warnings) {
    // Each step returns nullptr when it fails, so a test needs only one QVERIFY on the result.
    // Warnings go into the caller's vector, which each test declares before the window.
    auto window = StartMainWindow();
    if (!window) return nullptr;
    RecordWarnings(*window, warnings);
    tz::Workspace& work = window->Work();
    work.SourceFile = WriteSourcePicture(folder, 300, 200);
    work.LibraryBase = WriteLibrary(folder, 32, 20);
    // An empty path from either writer means that file could not be written into `folder`.
    if (work.SourceFile.empty() || work.LibraryBase.empty()) return nullptr;
    if (!window->LoadSourcePicture().ok()) return nullptr;
    if (!window->LoadLibraryFile(tz::LibraryCaller::StartUp).ok()) return nullptr;
    // The bar is set only after the picture and library have loaded, so every test starts from the
    // same amount; tests that need another amount set the bar again.
    Child<QScrollBar>(*window, "AmountBar")->setValue(10);
    return window;
}

// The mask drops the alpha byte, so a pixel can be compared with a plain 0xRRGGBB constant: opaque
// red 0xFFFF0000 becomes 0xFF0000.
QRgb ColourAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

}  // namespace

// QtTest runs each private slot as its own test case, and each slot builds its own window or
// viewer, so no state carries over from one case to the next.
class XtraLargeTest : public QObject {
    Q_OBJECT

  private slots:
    void switchShowsTheXtraGroupAndResetsTheOversize() {
        auto window = StartMainWindow();
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        auto* xxlBar = Child<QScrollBar>(*window, "XXLBar");
        xxlBar->setValue(5);
        // The column count at position 5 is the reference. The checks after each switch expect the
        // bar back at 5 and the grid back at this width, so positions 5 and 10 must give different
        // grids for those checks to mean anything.
        const int columnsAtOne = work.GridColumns;
        xxlBar->setValue(10);
        QVERIFY(work.GridColumns != columnsAtOne);
        // The size is taken before the Xtra large group appears, so the final check can show that
        // switching off gives its room back.
        const QSize windowSize = window->size();

        // The On and Off actions act as a pair. Switching on swaps the enhance group for the Auto
        // group and the main viewer for the Xtra large viewer. The bar is moved to 10 before this,
        // yet is expected back at 5.
        Trigger(*window, "On2");
        QVERIFY(work.XtraLargeOn);
        QVERIFY(Child<QAction>(*window, "On2")->isChecked());
        QVERIFY(!Child<QAction>(*window, "Off2")->isChecked());
        QVERIFY(LogHas(work, "Xtra Large activated"));
        QVERIFY(Child<QGroupBox>(*window, "AutoGroup")->isVisible());
        QVERIFY(window->XtraView()->isVisible());
        QVERIFY(!Child<QGroupBox>(*window, "EnhanceGroup")->isVisible());
        QVERIFY(!window->MainViewer()->isVisible());
        QCOMPARE(xxlBar->value(), 5);
        QCOMPARE(work.XXLBar.Position, 5);
        QCOMPARE(work.GridColumns, columnsAtOne);
        // Position 5 shows 1.0 here. The project test shows position 8 as 1.6.
        QCOMPARE(Child<QLabel>(*window, "XtraLabel")->text(), QString("1.0"));
        QVERIFY(Child<QLabel>(*window, "Label19")->text().startsWith("Est. bitmap size: "));

        // Printing is not offered in this mode, whatever mosaic the program holds.
        QVERIFY(!Child<QAction>(*window, "Printmosaic1")->isEnabled());
        // A normal mosaic is set for a moment to show that PrintMosaic still opens no dialog. Kind
        // is then put back to None so the later steps see no mosaic.
        work.Mosaic.Kind = tz::MosaicKind::Normal;
        window->PrintMosaic();
        QVERIFY(!window->findChild<tz::PrintOptionsDialog*>()->isVisible());
        work.Mosaic.Kind = tz::MosaicKind::None;

        // The bar is moved away from 5 again to show that switching off also resets it to 5.
        xxlBar->setValue(10);
        Trigger(*window, "Off2");
        QVERIFY(!work.XtraLargeOn);
        QVERIFY(Child<QAction>(*window, "Off2")->isChecked());
        QVERIFY(LogHas(work, "Xtra Large deactivated"));
        QVERIFY(!Child<QGroupBox>(*window, "AutoGroup")->isVisible());
        QVERIFY(!window->XtraView()->isVisible());
        QVERIFY(Child<QGroupBox>(*window, "EnhanceGroup")->isVisible());
        QVERIFY(window->MainViewer()->isVisible());
        QCOMPARE(xxlBar->value(), 5);
        QCOMPARE(work.GridColumns, columnsAtOne);
        // The window is back to its size, without the Xtra large group's room.
        QTRY_COMPARE(window->size(), windowSize);
    }

    void levelControlsSetTheEnhancementLevel() {
        auto window = StartMainWindow();
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        Trigger(*window, "On2");
        auto* box = Child<QCheckBox>(*window, "CBAutoEnhance");
        QCOMPARE(work.XtraEnhanceLevel, 0);
        // With the box off the level stays 0 whichever button is checked.
        Child<QRadioButton>(*window, "RBAuto3")->click();
        QCOMPARE(work.XtraEnhanceLevel, 0);
        // Checking the box takes the level from the radio button already checked (3), with no
        // further click.
        box->click();
        QCOMPARE(work.XtraEnhanceLevel, 3);
        Child<QRadioButton>(*window, "RBAuto1")->click();
        QCOMPARE(work.XtraEnhanceLevel, 1);
        Child<QRadioButton>(*window, "RBAuto4")->click();
        QCOMPARE(work.XtraEnhanceLevel, 4);
        box->click();
        QCOMPARE(work.XtraEnhanceLevel, 0);
    }

    void createRendersIntoTheXtraViewerAndSaves() {
        QTemporaryDir folder;
        std::vector<std::string> warnings;
        auto window = StartWithPictureAndLibrary(folder.path(), warnings);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        Trigger(*window, "On2");
        Child<QCheckBox>(*window, "CBAutoEnhance")->click();
        Child<QRadioButton>(*window, "RBAuto3")->click();
        // With automatic save on, a run writes picture_mosaic.jpg into the mosaic save folder. Any
        // old copy is removed first, so the check after the run proves this run wrote it.
        work.Prefs.Autosave = true;
        const QString autoSaved =
            QString::fromStdString(tz::MosaicSaveFolder(work)) + "/picture_mosaic.jpg";
        QFile::remove(autoSaved);

        Child<QToolButton>(*window, "StartBtn")->click();
        // QVERIFY2 shows the first recorded warning as the failure message.
        QVERIFY2(warnings.empty(), warnings.empty() ? "" : warnings.front().c_str());
        const tz::Picture& mosaic = window->XtraView()->XtraPicture();
        // The Xtra large picture is the whole grid at full tile size, for example 10 columns of
        // 32-pixel tiles give 320 pixels.
        QCOMPARE(mosaic.Width(), work.GridColumns * work.TileWidth);
        QCOMPARE(mosaic.Height(), work.GridRows * work.TileHeight);
        QCOMPARE(work.Mosaic.Kind, tz::MosaicKind::XtraLarge);
        QVERIFY(!work.Rendering);
        // Only the Xtra large picture holds the mosaic.
        QCOMPARE(work.MosaicPicture.Width(), 10);
        QCOMPARE(work.OutputPicture.Width(), 10);
        QVERIFY(Child<QRadioButton>(*window, "RBMosaic")->isChecked());
        // The log line with a trailing space must appear exactly once per run and the colon form
        // never. The second run below raises the count to 2.
        QCOMPARE(LogCount(work, "Total creation time "), 1);
        QVERIFY(!LogHas(work, "Total creation time:"));
        QVERIFY(QFile::exists(autoSaved));
        // Once the run is over, the start label reads "Create mosaic" again.
        QCOMPARE(Child<QLabel>(*window, "Label14")->text(), QString("Create mosaic"));

        // Fitted: the zoom bar shows the Xtra large viewer's scale and may go down to 40 % of
        // the fit.
        tz::XtraViewer* imgX = window->XtraView();
        auto* viewBar = Child<QScrollBar>(*window, "ViewBar");
        // The bar holds the scale as a whole percent, rounded with tz::Round.
        QCOMPARE(viewBar->value(), tz::Round(imgX->Scale() * 100));
        const QSize view = imgX->viewport()->size();
        // For example, a 400 x 300 viewport and a 1000 x 500 mosaic give a fit of min(0.4, 0.6) =
        // 0.4. The bar minimum is then max(1, 16) = 16, and the value is 38, which lies inside
        // 16..200.
        const double fit = std::min(double(view.width()) / mosaic.Width(),
                                    double(view.height()) / mosaic.Height());
        QCOMPARE(viewBar->minimum(), std::max(1, tz::Round(40 * fit)));
        QCOMPARE(viewBar->value(), std::clamp(tz::Round(95 * fit), viewBar->minimum(), 200));

        // The wheel over the Xtra large viewer moves the zoom bar with it; Fit zooms that viewer,
        // not the hidden main viewer.
        const int fitted = viewBar->value();
        // The main viewer's scale is kept, to prove that Fit leaves the hidden viewer alone.
        const double mainScale = window->MainViewer()->Scale();
        const QPointF centre(view.width() / 2.0, view.height() / 2.0);
        // A delta of -120 is one wheel notch away from zooming in, so the scale and the bar must
        // both drop.
        QWheelEvent wheel(centre, imgX->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(imgX->viewport(), &wheel);
        QVERIFY(viewBar->value() < fitted);
        QCOMPARE(viewBar->value(), tz::Round(imgX->Scale() * 100));
        Child<QToolButton>(*window, "FitBtn")->click();
        // Fit must bring back exactly the earlier position and scale, not a near value.
        QCOMPARE(viewBar->value(), fitted);
        QCOMPARE(imgX->Scale(), fitted / 100.0);
        QCOMPARE(window->MainViewer()->Scale(), mainScale);

        // Save mosaic writes the Xtra large picture.
        const QString saved = folder.path() + "/out.png";
        // The save dialog is replaced with an answer of out.png in the temporary folder, so no
        // window waits for input.
        window->FileDialogs.SaveFile = [&](const std::string&, const std::string&) {
            return std::optional<std::string>(saved.toStdString());
        };
        Trigger(*window, "Savemosaic1");
        tz::Picture written;
        QVERIFY(tz::LoadPictureFile(saved.toStdString(), written).ok());
        QCOMPARE(written.Width(), mosaic.Width());
        QCOMPARE(written.Height(), mosaic.Height());
        // Only the first row is compared: Width() * 3 bytes, at three bytes per pixel.
        QVERIFY(std::equal(mosaic.Row(0), mosaic.Row(0) + mosaic.Width() * 3, written.Row(0)));

        // The next run's automatic save writes the proposed name again, not the name chosen.
        QVERIFY(QFile::remove(autoSaved));
        // The time of out.png is kept to show that the next run's automatic save does not write to
        // the name chosen in Save mosaic.
        const QDateTime savedTime = QFileInfo(saved).lastModified();
        Child<QToolButton>(*window, "StartBtn")->click();
        QCOMPARE(LogCount(work, "Total creation time "), 2);
        QVERIFY(QFile::exists(autoSaved));
        QCOMPARE(QFileInfo(saved).lastModified(), savedTime);
        // The automatic save is removed so the save folder keeps no file from the test.
        QFile::remove(autoSaved);
    }

    // A fresh mosaic above 100 megapixels is shown whole at once, and Fit keeps it so.
    void aLargeMosaicIsFittedAtOnce() {
        QTemporaryDir folder;
        std::vector<std::string> warnings;
        auto window = StartWithPictureAndLibrary(folder.path(), warnings);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        // A larger picture and library replace the ones the helper loaded, so that a mosaic above
        // 100 megapixels becomes possible.
        work.SourceFile = WriteSourcePicture(folder.path(), 430, 280);
        QVERIFY(window->LoadSourcePicture().ok());
        work.LibraryBase = WriteLibrary(folder.path(), 96, 20);
        QVERIFY(window->LoadLibraryFile(tz::LibraryCaller::StartUp).ok());
        Trigger(*window, "On2");
        Child<QScrollBar>(*window, "SizeBar")->setValue(52);
        Child<QScrollBar>(*window, "AmountBar")->setValue(99);
        Child<QScrollBar>(*window, "XXLBar")->setValue(15);
        // int64_t keeps the product from overflowing int. The check treats the size bar's 52 as
        // the tile side and guards that these settings really pass 100 megapixels.
        QVERIFY(int64_t{work.GridColumns} * work.GridRows * 52 * 52 > 100'000'000);
        Child<QToolButton>(*window, "StartBtn")->click();
        QVERIFY2(warnings.empty(), warnings.empty() ? "" : warnings.front().c_str());
        QCOMPARE(work.Mosaic.Kind, tz::MosaicKind::XtraLarge);

        tz::XtraViewer* imgX = window->XtraView();
        auto* viewBar = Child<QScrollBar>(*window, "ViewBar");
        const QSize view = imgX->viewport()->size();
        const tz::Picture& mosaic = imgX->XtraPicture();
        const int fit = tz::FitZoomPosition(view.width(), view.height(), mosaic.Width(),
                                            mosaic.Height(), viewBar->minimum(), 200, 0);
        QVERIFY(fit < 25);  // below the bar's first minimum
        // The same expectation is checked right after the run and again after a 2:1 zoom followed
        // by Fit.
        const auto expectFitted = [&] {
            // (The Fit position is a whole percent of 95 % of the ratio, which may round up a
            // little beyond the viewer at such small scales.)
            QCOMPARE(viewBar->value(), fit);
            QCOMPARE(imgX->Scale(), fit / 100.0);
        };
        expectFitted();
        // Zooming to 2:1 first means Fit has to move the bar and scale back, not just leave them
        // where they were.
        Child<QToolButton>(*window, "TwoZoomBtn")->click();
        Child<QToolButton>(*window, "FitBtn")->click();
        expectFitted();
    }

    void stopPressEndsTheRun() {
        QTemporaryDir folder;
        std::vector<std::string> warnings;
        auto window = StartWithPictureAndLibrary(folder.path(), warnings);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        Trigger(*window, "On2");
        // The amount is raised from the helper's 10 before the stop press.
        Child<QScrollBar>(*window, "AmountBar")->setValue(40);
        work.Prefs.Autosave = true;
        const QString autoSaved =
            QString::fromStdString(tz::MosaicSaveFolder(work)) + "/picture_mosaic.jpg";
        QFile::remove(autoSaved);

        QTest::qWait(50);  // the run's first message pump is then due at once
        QCOMPARE(StartAndStopAtOnce(*window), QString("Stop !"));
        // A stopped run still logs its rendering summary once. It logs no total creation time, and
        // the check after shows it makes no automatic save.
        QCOMPARE(LogCount(work, "Rendering summary"), 1);
        QCOMPARE(LogCount(work, "Total creation time"), 0);
        QVERIFY(!QFile::exists(autoSaved));
        // Both flags must be clear after the stop so that a later Start can begin a new run.
        QVERIFY(!work.Rendering);
        QVERIFY(!work.AbortRequested);
        QCOMPARE(Child<QLabel>(*window, "Label14")->text(), QString("Create mosaic"));
        QVERIFY(warnings.empty());
    }

    void projectThatSwitchesTheModeOnKeepsItsOversize() {
        QTemporaryDir folder;
        std::vector<std::string> warnings;
        auto window = StartWithPictureAndLibrary(folder.path(), warnings);
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        Trigger(*window, "On2");
        // The saved project holds the mode on, bar position 8, the box checked and level 2. The
        // lines after saving change each of these, so loading must restore every one.
        Child<QScrollBar>(*window, "XXLBar")->setValue(8);
        Child<QCheckBox>(*window, "CBAutoEnhance")->click();
        Child<QRadioButton>(*window, "RBAuto2")->click();
        // The name dialog answers "xtra", so the project lands in ProjectsFolder as xtra.set.
        window->FileDialogs.ProjectName = [](const std::string&, const std::string&,
                                             const std::string&) {
            return std::optional<std::string>("xtra");
        };
        Trigger(*window, "Saveproject1");
        const QString project = QString::fromStdString(work.ProjectsFolder) + "/xtra.set";
        QVERIFY(QFile::exists(project));

        Trigger(*window, "Off2");
        Child<QCheckBox>(*window, "CBAutoEnhance")->click();
        Child<QRadioButton>(*window, "RBAuto4")->click();
        // The open dialog answers with the project just saved.
        window->FileDialogs.OpenFile = [&](const QString&, const QString&, const QString&) {
            return project;
        };
        Trigger(*window, "Loadproject1");
        QVERIFY(work.XtraLargeOn);
        QVERIFY(Child<QAction>(*window, "On2")->isChecked());
        // Two activations are logged: one from the first On2 and one from loading the project.
        QCOMPARE(LogCount(work, "Xtra Large activated"), 2);
        QVERIFY(Child<QGroupBox>(*window, "AutoGroup")->isVisible());
        QVERIFY(window->XtraView()->isVisible());
        QCOMPARE(Child<QScrollBar>(*window, "XXLBar")->value(), 8);
        QCOMPARE(work.XXLBar.Position, 8);
        QCOMPARE(Child<QLabel>(*window, "XtraLabel")->text(), QString("1.6"));
        QVERIFY(Child<QCheckBox>(*window, "CBAutoEnhance")->isChecked());
        QVERIFY(Child<QRadioButton>(*window, "RBAuto2")->isChecked());
        QCOMPARE(work.XtraEnhanceLevel, 2);
    }

    // A picture big enough for the reduced copies: the visible part is drawn from them.
    void viewerDrawsZoomsAndDrags() {
        tz::XtraViewer view;
        view.resize(220, 170);
        view.SetBackground(Qt::white);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        tz::Picture& picture = view.XtraPicture();
        // The picture is 2400 x 1800. The left half (x < 1200) is red and the right half is blue.
        picture.SetSize(2400, 1800);
        for (int y = 0; y < 1800; ++y)
            for (int x = 0; x < 2400; ++x) {
                uint8_t* px = picture.Pixel(x, y);
                const bool left = x < 1200;
                px[0] = left ? 0 : 255;  // blue, green, red
                px[1] = 0;
                px[2] = left ? 255 : 0;
            }
        // PicturesChanged is called after the pixels are edited, so the viewer draws from the new
        // content.
        view.PicturesChanged();
        view.SetScale(0.05);  // 120 x 90 on screen, centred
        const QSize size = view.viewport()->size();
        const QPoint centre(size.width() / 2, size.height() / 2);
        QImage shot = view.viewport()->grab().toImage();
        // At 0.05 the picture spans centre ± 60 horizontally, so -30 falls in the red half and +30
        // in the blue half. The corner (1, 1) lies outside the picture and shows the white
        // background.
        QCOMPARE(ColourAt(shot, centre.x() - 30, centre.y()), QRgb(0xFF0000));
        QCOMPARE(ColourAt(shot, centre.x() + 30, centre.y()), QRgb(0x0000FF));
        QCOMPARE(ColourAt(shot, 1, 1), QRgb(0xFFFFFF));

        // The wheel zooms by notches inside the range given, and reports the new scale.
        view.SetScaleRange(0.04, 0.5);
        QSignalSpy scales(&view, &tz::XtraViewer::ScaleChanged);
        auto wheel = [&](int delta) {
            QWheelEvent event(QPointF(centre), view.viewport()->mapToGlobal(QPointF(centre)),
                              QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view.viewport(), &event);
        };
        wheel(120);
        // One notch up multiplies the scale by 1.25, giving 0.0625, and emits ScaleChanged once.
        QCOMPARE(view.Scale(), 0.05 * 1.25);
        QCOMPARE(scales.count(), 1);
        wheel(-240);
        // Two notches down give 0.0625 / 1.25 / 1.25 = 0.04, the bottom of the range.
        QCOMPARE(view.Scale(), 0.04);
        // Twenty notches up from 0.04 would reach about 3.47, so the scale stops at the top of the
        // range, 0.5. The last signal carries that value.
        for (int i = 0; i < 20; ++i)
            wheel(120);
        QCOMPARE(view.Scale(), 0.5);
        QCOMPARE(scales.last().at(0).toDouble(), 0.5);

        // At half size the picture is larger than the view: dragging scrolls it.
        auto* horizontal = view.horizontalScrollBar();
        auto* vertical = view.verticalScrollBar();
        horizontal->setValue(100);
        vertical->setValue(100);
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centre);
        QVERIFY(view.Dragging());
        // Moving the mouse by (-20, -10) while dragging raises the bars by 20 and 10, from 100 to
        // 120 and 110, so the picture follows the mouse.
        QTest::mouseMove(view.viewport(), centre - QPoint(20, 10));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, centre - QPoint(20, 10));
        // Releasing the button ends the drag.
        QVERIFY(!view.Dragging());
        QCOMPARE(horizontal->value(), 120);
        QCOMPARE(vertical->value(), 110);
    }
};

TZ_GUI_TEST_MAIN(XtraLargeTest)
#include "tst_xtralarge.moc"
