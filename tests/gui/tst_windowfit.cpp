// Windows sized to what they show, on a 1280 x 1024 screen (and once more at QT_SCALE_FACTOR=1.5):
// the main window going full screen and back, with the viewers' zoom fitted to their new size
// after every step.
#include <QAction>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestEnvironment.h"
#include "GuiTestFixtures.h"
#include "base/Rounding.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/main/XtraViewer.h"
#include "viewer/ViewZoom.h"
#include "workspace/MosaicState.h"

namespace {

// What the shown viewer's zoom should be after a step.
enum class Zoom {
    PictureFit,  // the loaded picture whole in the viewer
    MosaicFit,   // the Fit button's position for the mosaic
    OneToOne,    // as the user chose it
    XtraStart,   // the Xtra large viewer's zoom before anything fitted it
};

// The place and state the window should have after a step.
struct Expected {
    bool fullScreen = false;
    bool maximized = false;
    QRect normal;  // the normal window's place, when neither
};

struct Session {
    std::unique_ptr<tz::MainWindow> window;
    QTemporaryDir folder;
    std::string picture, library;
    Expected expected;
    std::string step;
};

using Action = std::function<void(Session&)>;

struct Step {
    const char* name;
    Action action;
    Zoom zoom;
};

QScreen* Screen(const Session& s) {
    return s.window->screen();
}

void Load(Session& s) {
    s.window->FileDialogs.OpenFile = [&s](const QString&, const QString&, const QString&) {
        return QString::fromStdString(s.picture);
    };
    Child<QToolButton>(*s.window, "SourceBtn")->click();
}

// The user puts the window somewhere of a size of their own, smaller than the screen.
void Place(Session& s) {
    s.window->showNormal();
    const QRect area = Screen(s)->availableGeometry();
    const QSize size = (area.size() - QSize(120, 90)).expandedTo(s.window->minimumSizeHint());
    const QRect place(area.topLeft() + QPoint(40, 30), size);
    s.window->setGeometry(place);
    s.expected = {false, false, place};
}

void Maximize(Session& s) {
    s.window->showMaximized();
    s.expected.maximized = true;
}

void WindowButton(Session& s) {
    Child<QToolButton>(*s.window, "WindowBtn")->click();
    s.expected.fullScreen = !s.expected.fullScreen;
}

void OneToOne(Session& s) {
    Child<QToolButton>(*s.window, "OneZoomBtn")->click();
}

// A normal window follows the height of the group the mode shows, once the layouts have taken
// in the switch: that is its place from then on.
void SwitchXtraLarge(Session& s, const char* item) {
    Trigger(*s.window, item);
    QTest::qWait(50);
    if (!s.expected.fullScreen && !s.expected.maximized) s.expected.normal = s.window->geometry();
}

void XtraOn(Session& s) {
    SwitchXtraLarge(s, "On2");
}

void XtraOff(Session& s) {
    SwitchXtraLarge(s, "Off2");
}

// The test's user folders hold no library: one of its own.
void LoadLibrary(Session& s) {
    s.window->FileDialogs.OpenFile = [&s](const QString&, const QString&, const QString&) {
        return QString::fromStdString(s.library + ".tlc");
    };
    Child<QToolButton>(*s.window, "LibraryBtn")->click();
}

void Create(Session& s) {
    LoadLibrary(s);
    Child<QToolButton>(*s.window, "StartBtn")->click();
    QVERIFY(s.window->Work().Mosaic.Kind == tz::MosaicKind::Normal);
}

tz::ScrollingPictureView* ShownViewer(const Session& s) {
    if (s.window->Work().XtraLargeOn) return s.window->XtraView();
    return s.window->MainViewer();
}

// The window's state and place, once the window system has answered.
void ExpectPlace(Session& s) {
    const Expected& e = s.expected;
    const char* where = s.step.c_str();
    tz::MainWindow& window = *s.window;
    QTRY_VERIFY2(window.isFullScreen() == e.fullScreen, where);
    if (e.fullScreen) {
        QTRY_VERIFY2(window.geometry() == Screen(s)->geometry(), where);
        return;
    }
    QTRY_VERIFY2(window.isMaximized() == e.maximized, where);
    if (!e.maximized) QTRY_VERIFY2(window.geometry() == e.normal, where);
    // The client area: the offscreen platform's frame figures lag after full screen.
    QVERIFY2(Screen(s)->availableGeometry().contains(window.geometry()), where);
}

double ExpectedScale(const Session& s, Zoom zoom) {
    const tz::Workspace& work = s.window->Work();
    const QSize view = ShownViewer(s)->viewport()->size();
    auto* bar = Child<QScrollBar>(*s.window, "ViewBar");
    switch (zoom) {
        case Zoom::PictureFit:
            return tz::FitPictureScale(view.width(), view.height(), work.SourceWidth,
                                       work.SourceHeight);
        case Zoom::MosaicFit:
            return tz::FitZoomPosition(view.width(), view.height(),
                                       int64_t{work.GridColumns} * work.TileWidth,
                                       int64_t{work.GridRows} * work.TileHeight, bar->minimum(),
                                       bar->maximum(), bar->value()) /
                   100.0;
        case Zoom::OneToOne:
            return 1.0;
        case Zoom::XtraStart:
            return 0.25;
    }
    return 0;
}

// The shown viewer's zoom, and the zoom bar showing it, once the viewer has its size.
void ExpectZoom(Session& s, Zoom zoom) {
    const char* where = s.step.c_str();
    tz::ScrollingPictureView* viewer = ShownViewer(s);
    QTRY_VERIFY2(std::abs(viewer->Scale() - ExpectedScale(s, zoom)) < 1e-9,
                 qPrintable(QString("%1: scale %2, expected %3 for a %4 x %5 viewer")
                                .arg(where)
                                .arg(viewer->Scale())
                                .arg(ExpectedScale(s, zoom))
                                .arg(viewer->viewport()->width())
                                .arg(viewer->viewport()->height())));
    auto* bar = Child<QScrollBar>(*s.window, "ViewBar");
    const int shown = std::clamp(tz::Round(viewer->Scale() * 100), bar->minimum(), bar->maximum());
    QVERIFY2(bar->value() == shown, where);
}

}  // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

  private slots:
    void fullScreenAndBack_data() {
        QTest::addColumn<std::vector<Step>>("steps");
        const Step load{"load", Load, Zoom::PictureFit};
        const Step full{"full screen", WindowButton, Zoom::PictureFit};
        const Step back{"back", WindowButton, Zoom::PictureFit};
        QTest::newRow("from a placed window")
            << std::vector<Step>{load, {"place", Place, Zoom::PictureFit}, full, back, full, back};
        QTest::newRow("from a maximised window")
            << std::vector<Step>{load,
                                 {"place", Place, Zoom::PictureFit},
                                 {"maximise", Maximize, Zoom::PictureFit},
                                 full,
                                 back};
        QTest::newRow("a chosen zoom gives way to Fit")
            << std::vector<Step>{load,
                                 {"place", Place, Zoom::PictureFit},
                                 {"1:1", OneToOne, Zoom::OneToOne},
                                 {"full screen", WindowButton, Zoom::MosaicFit},
                                 {"back", WindowButton, Zoom::MosaicFit}};
        QTest::newRow("a mosaic, full screen and back")
            << std::vector<Step>{load,
                                 {"place", Place, Zoom::PictureFit},
                                 {"create", Create, Zoom::MosaicFit},
                                 {"full screen", WindowButton, Zoom::MosaicFit},
                                 {"back", WindowButton, Zoom::MosaicFit}};
        QTest::newRow("Xtra large on and off in full screen")
            << std::vector<Step>{load,
                                 {"place", Place, Zoom::PictureFit},
                                 full,
                                 {"Xtra large on", XtraOn, Zoom::XtraStart},
                                 {"Xtra large off", XtraOff, Zoom::PictureFit},
                                 back};
        QTest::newRow("full screen in Xtra large mode")
            << std::vector<Step>{load,
                                 {"place", Place, Zoom::PictureFit},
                                 {"Xtra large on", XtraOn, Zoom::XtraStart},
                                 {"full screen", WindowButton, Zoom::MosaicFit},
                                 {"back", WindowButton, Zoom::MosaicFit},
                                 {"Xtra large off", XtraOff, Zoom::PictureFit},
                                 {"full screen", WindowButton, Zoom::PictureFit},
                                 {"Xtra large on", XtraOn, Zoom::MosaicFit},
                                 {"back", WindowButton, Zoom::MosaicFit}};
    }

    void fullScreenAndBack() {
        QFETCH(std::vector<Step>, steps);
        Session s;
        s.picture = WriteSourcePicture(s.folder.path(), 300, 200);
        s.library = WriteLibrary(s.folder.path(), 32, 20);
        QVERIFY(!s.picture.empty() && !s.library.empty());
        s.window = StartMainWindow();
        QVERIFY(s.window);
        s.expected = {false, false, s.window->geometry()};
        for (const Step& step : steps) {
            s.step += std::string(s.step.empty() ? "" : ", ") + step.name;
            step.action(s);
            ExpectPlace(s);
            ExpectZoom(s, step.zoom);
        }
    }
};

int main(int argc, char** argv) {
    GuiTestEnvironment environment;
    // A screen of 1280 x 1024, where the window's design size fits at 1x but not at 1.5x.
    QTemporaryDir config;
    QFile file(config.filePath("screen.json"));
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1280,
                   "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file.fileName()).toUtf8());
    QApplication app(argc, argv);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
