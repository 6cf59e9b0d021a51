// Windows sized to what they show, on a 1280 x 1024 screen (and once more at QT_SCALE_FACTOR=1.5):
// the main window going full screen and back, with the viewers' zoom fitted to their new size
// after every step; the help window as high as its page; every window inside the screen.
#include <QAction>
#include <QGroupBox>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GuiTestEnvironment.h"
#include "GuiTestFixtures.h"
#include "base/Rounding.h"
#include "gui/common/PlotView.h"
#include "gui/help/InformationWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/main/Viewer.h"
#include "gui/main/XtraViewer.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/DefaultEnglish.h"
#include "lang/Texts.h"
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
    OpenWithButton(*s.window, "SourceBtn", s.picture);
}

// The user puts the window somewhere of a size of their own, smaller than the screen.
void PlaceAt(Session& s, QPoint offset) {
    s.window->showNormal();
    const QRect area = Screen(s)->availableGeometry();
    const QSize size = (area.size() - QSize(120, 90)).expandedTo(s.window->minimumSizeHint());
    const QRect place(area.topLeft() + offset, size);
    s.window->setGeometry(place);
    s.expected = {false, false, place};
}

void Place(Session& s) {
    PlaceAt(s, QPoint(40, 30));
}

void PlaceElsewhere(Session& s) {
    PlaceAt(s, QPoint(70, 50));
}

// Full screen by the window system's own command, not the button.
void SystemFullScreen(Session& s) {
    s.window->showFullScreen();
    s.expected.fullScreen = true;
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
    OpenWithButton(*s.window, "LibraryBtn", s.library + ".tlc");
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

// The information window shows its whole page, without an empty band below it.
void ExpectWholePage(const tz::InformationWindow& window, const QString& what) {
    const auto* page = window.findChild<QTextBrowser*>("TipWeb");
    const int pageHeight = static_cast<int>(std::ceil(page->document()->size().height()));
    const int shown = page->viewport()->height();
    QVERIFY2(
        shown >= pageHeight && shown - pageHeight <= 1,
        qPrintable(
            QString("%1: page %2 high in a view %3 high").arg(what).arg(pageHeight).arg(shown)));
    QVERIFY2(page->verticalScrollBar()->maximum() == 0, qPrintable(what));
}

// Where the main window opens the information window: every group's caption strip and "?".
std::vector<std::pair<QString, std::function<void()>>> Openers(tz::MainWindow& window) {
    std::vector<std::pair<QString, std::function<void()>>> openers;
    for (const char* name : {"PrepGroup", "CreateGroup", "EnhanceGroup"}) {
        auto* group = Child<QGroupBox>(window, name);
        openers.emplace_back(name, [group] {
            QTest::mouseClick(group, Qt::LeftButton, Qt::NoModifier, QPoint(group->width() / 2, 5));
        });
    }
    openers.emplace_back("?", [&window] { window.ShowQuestionTip(); });
    return openers;
}

// The lowest visible control of `page` ends at its layout's margin: no empty band below it.
void ExpectNoBandBelow(const QWidget* page) {
    const auto lowestBottom = [page] {
        int bottom = 0;
        for (const QWidget* child : page->findChildren<QWidget*>())
            if (child->isVisible())
                bottom = std::max(bottom, child->mapTo(page, QPoint(0, child->height())).y());
        return bottom;
    };
    // A row's controls may sit a few pixels inside it.
    const int margin = page->layout()->contentsMargins().bottom() + 4;
    QTRY_VERIFY2(page->height() - lowestBottom() <= margin,
                 qPrintable(QString("%1: %2 high, controls down to %3")
                                .arg(page->objectName())
                                .arg(page->height())
                                .arg(lowestBottom())));
}

// The plot drawn with its proportions fills its view.
void ExpectPlotFills(const tz::PlotView* plot) {
    const QSize drawn = plot->Image().size().scaled(plot->size(), Qt::KeepAspectRatio);
    QVERIFY2(!plot->Image().isNull() && plot->width() - drawn.width() <= 1 &&
                 plot->height() - drawn.height() <= 1,
             qPrintable(plot->objectName()));
}

void ExpectInsideScreen(const QWidget* window) {
    QTRY_VERIFY2(window->screen()->availableGeometry().contains(window->frameGeometry()),
                 qPrintable(window->objectName()));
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
        QTest::newRow("back from the window system's full screen to the window's last place")
            << std::vector<Step>{load,
                                 {"place", Place, Zoom::PictureFit},
                                 full,
                                 back,
                                 {"place elsewhere", PlaceElsewhere, Zoom::PictureFit},
                                 {"system full screen", SystemFullScreen, Zoom::PictureFit},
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

    // Every help text, the empty one of the print options' groups included.
    void helpWindowIsAsHighAsItsText() {
        auto window = StartMainWindow();
        QVERIFY(window);
        tz::LoadDefaultEnglish();
        auto* information = window->findChild<tz::InformationWindow*>();
        std::vector<std::string> texts{""};
        for (int n = 1; n <= 12; ++n)
            texts.push_back(tz::InformationText(n));
        for (size_t n = 0; n < texts.size(); ++n) {
            information->SetInformation(texts[n]);
            information->show();
            ExpectWholePage(*information, QString("text %1").arg(n));
        }
    }

    // Opened next to a group near the screen's bottom right, the window moves up and left to
    // stay on the screen, still showing its whole text.
    void helpWindowOpensInsideTheScreen() {
        auto window = StartMainWindow();
        QVERIFY(window);
        tz::LoadDefaultEnglish();
        const QRect area = window->screen()->availableGeometry();
        window->move(area.bottomRight() -
                     QPoint(window->frameGeometry().width(), window->frameGeometry().height()));
        QTRY_VERIFY(area.contains(window->frameGeometry()));
        auto* information = window->findChild<tz::InformationWindow*>();
        for (const auto& [name, open] : Openers(*window)) {
            information->hide();
            open();
            QVERIFY2(information->isVisible(), qPrintable(name));
            QTRY_VERIFY2(area.contains(information->frameGeometry()), qPrintable(name));
            ExpectWholePage(*information, name);
        }
    }

    // The toolbox on each colour-match page: plots filling their views, the window as high as
    // the page, and on the screen whatever page it shows.
    void colourMatchPagesHaveNoEmptyBand() {
        Session s;
        s.picture = WriteSourcePicture(s.folder.path(), 300, 200);
        s.library = WriteLibrary(s.folder.path(), 32, 20);
        QVERIFY(!s.picture.empty() && !s.library.empty());
        s.window = StartMainWindow();
        QVERIFY(s.window);
        tz::LoadDefaultEnglish();
        s.window->ApplyAllTexts();
        Load(s);
        LoadLibrary(s);
        QTest::keyClick(s.window.get(), Qt::Key_T, Qt::ControlModifier);
        tz::ToolboxWindow* tools = s.window->Toolbox();
        QTRY_VERIFY(tools->isVisible());
        struct Page {
            bool rgb;
            const char* name;
            const char* plots[2];
        };
        for (const Page& p : {Page{true, "ColorMatch", {"SourceYUVImg", "LibYUVImg"}},
                              Page{false, "AltMatch", {"SourceYUV32", "LibYUV32"}}}) {
            s.window->Work().Prefs.UseRGBPlots = p.rgb;
            tools->ShowMatchPage();
            auto* page = tools->findChild<QWidget*>(p.name);
            tools->Pages()->setCurrentWidget(page);
            QVERIFY(tools->RunColourMatch(true, true).ok());
            ExpectNoBandBelow(page);
            for (const char* plot : p.plots)
                ExpectPlotFills(tools->findChild<tz::PlotView*>(plot));
            ExpectInsideScreen(tools);
        }
        // The Preferences show whole unless the screen is too low for them; the Logbook gets
        // the same height.
        auto* preferences = tools->findChild<QScrollArea*>("Preferences");
        QVERIFY(preferences);
        for (const char* name : {"Preferences", "Logbook"}) {
            tools->Pages()->setCurrentWidget(tools->findChild<QWidget*>(name));
            ExpectInsideScreen(tools);
            const QRect area = tools->screen()->availableGeometry();
            QTRY_VERIFY2(preferences->height() >= preferences->widget()->sizeHint().height() ||
                             tools->frameGeometry().height() == area.height(),
                         name);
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
