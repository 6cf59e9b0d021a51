/*
 * GUI tests for the toolbox's colour-match pages. Each test starts the main window with the
 * built-in English texts, fills the workspace's grid, source picture and tile colour map with
 * small synthetic pictures, runs the match, and then checks plot sizes, percentage labels, warning
 * controls and which tab is shown. The RGB preference chooses between the hue page (Label7,
 * WarningBtn, Label6) and the YUV page (Label9, WarningAltBtn), and Label17 on the main window
 * repeats the figure. The helpers look up child widgets by object name.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <initializer_list>
#include <memory>

#include "GuiTestEnvironment.h"
#include "base/Raster.h"
#include "gui/common/PlotView.h"
#include "gui/help/InformationWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/DefaultEnglish.h"
#include "match/HuePlot.h"

namespace {

// Returns null when the main window cannot start, and every test checks for that with QVERIFY. The
// texts are applied only after loading, so the labels compared later read the English strings.
std::unique_ptr<tz::MainWindow> StartProgram() {
    auto window = StartMainWindow();
    if (!window) return nullptr;
    // The temporary user folders hold no language file; the texts are the built-in English.
    tz::LoadDefaultEnglish();
    window->ApplyAllTexts();
    return window;
}

// A picture of `width` x height whose pixels take the colours in turn, row by row.
void FillWithColours(tz::Picture& picture, int width, int height,
                     std::initializer_list<tz::Colour> colours) {
    // The colours keep cycling across row ends. With width 6 and three colours each row starts
    // again with the first colour; with width 4, row 1 starts with the second colour (row 0 is c0
    // c1 c2 c0). Every call in this file passes at least one colour, so the iterator never starts
    // at end().
    picture.SetSize(width, height, tz::PixelFormat::Bgr24);
    auto next = colours.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            tz::SetPixelColour(picture, x, y, *next);
            if (++next == colours.end()) next = colours.begin();
        }
}

// Red rising to the right, green downwards, blue fixed: colours all over the plots.
void FillWithGradient(tz::Picture& picture, int width, int height, uint8_t blue) {
    picture.SetSize(width, height, tz::PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            tz::SetPixelColour(picture, x, y,
                               {static_cast<uint8_t>(x * 255 / (width - 1)),
                                static_cast<uint8_t>(y * 255 / (height - 1)), blue});
}

// Source (grid and picture) and library of the given colours.
void FillWorkspace(tz::Workspace& work, int columns, int rows,
                   std::initializer_list<tz::Colour> source, int librarySide,
                   std::initializer_list<tz::Colour> library) {
    // The grid picture and the source picture get the same colours, and the library is a square of
    // librarySide by librarySide pixels.
    work.GridColumns = columns;
    work.GridRows = rows;
    FillWithColours(work.GridPicture, columns, rows, source);
    FillWithColours(work.SourcePicture, columns, rows, source);
    FillWithColours(work.TileColourMap, librarySide, librarySide, library);
}

void UsePlots(tz::MainWindow& window, bool rgb) {
    window.Work().Prefs.UseRGBPlots = rgb;
    window.Toolbox()->ShowMatchPage();
}

// findChild returns null when no child has that name. These helpers do not check for it, so a
// renamed control crashes the test instead of failing it.
QString Text(tz::ToolboxWindow* tools, const char* label) {
    return tools->findChild<QLabel*>(label)->text();
}

bool Shown(tz::ToolboxWindow* tools, const char* control) {
    return !tools->findChild<QWidget*>(control)->isHidden();
}

QSize ImageSize(tz::ToolboxWindow* tools, const char* view) {
    return tools->findChild<tz::PlotView*>(view)->Image().size();
}

// Turns a PlotSize into a QSize so QCOMPARE can compare it with widget and image sizes.
QSize ViewSize(tz::PlotSize size) {
    return {size.Width, size.Height};
}

constexpr tz::Colour kRed{255, 0, 0};
constexpr tz::Colour kGreen{0, 255, 0};
constexpr tz::Colour kBlue{0, 0, 255};
constexpr tz::Colour kYellow{255, 255, 0};

}  // namespace

class ColourMatchTest : public QObject {
    Q_OBJECT

  private slots:
    void plotsHaveTheSizesOfTheirControls() {
        auto window = StartProgram();
        QVERIFY(window);
        tz::ToolboxWindow* tools = window->Toolbox();
        tz::ColourMatchState& match = tools->MatchState();
        // The source is a 6 x 4 grid of three colours, and the library is 3 x 3 of red and yellow.
        FillWorkspace(window->Work(), 6, 4, {kRed, kGreen, kBlue}, 3, {kRed, kYellow});

        UsePlots(*window, true);
        QVERIFY(tools->RunColourMatch(true, true).ok());
        // The hue plot has a constant width and a height taken from the source hue view, and both
        // the source and library images must have this size.
        const QSize huePlot(tz::kHuePlotWidth, tz::HuePlotHeight(match.SourceHueView));
        QCOMPARE(ImageSize(tools, "SourceYUVImg"), huePlot);
        QCOMPARE(ImageSize(tools, "LibYUVImg"), huePlot);
        QCOMPARE(tools->findChild<tz::PlotView*>("SourceYUVImg")->size(),
                 ViewSize(match.SourceHueView));
        // Black frame, cream inside.
        const QImage hue = tools->findChild<tz::PlotView*>("LibYUVImg")->Image();
        QCOMPARE(hue.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(hue.pixel(200, 170), qRgb(255, 251, 240));

        UsePlots(*window, false);
        QVERIFY(tools->RunColourMatch(true, true).ok());
        // In YUV mode each image has the size of its own view, with source and library checked
        // separately.
        QCOMPARE(ImageSize(tools, "SourceYUV32"), ViewSize(match.SourceYuvView));
        QCOMPARE(ImageSize(tools, "LibYUV32"), ViewSize(match.LibraryYuvView));
        QCOMPARE(tools->findChild<tz::PlotView*>("LibYUV32")->size(),
                 ViewSize(match.LibraryYuvView));
        // Opaque light grey background.
        QCOMPARE(tools->findChild<tz::PlotView*>("LibYUV32")->Image().pixel(5, 5),
                 qRgb(240, 240, 240));
        // The hue page keeps its last plots.
        QCOMPARE(ImageSize(tools, "SourceYUVImg"), huePlot);
    }

    void identicalColoursMatchFully() {
        auto window = StartProgram();
        QVERIFY(window);
        tz::ToolboxWindow* tools = window->Toolbox();
        // Label17 belongs to the main window, not the toolbox, so it is looked up from the window.
        auto* label17 = window->findChild<QLabel*>("Label17");
        struct Page {
            bool rgb;
            const char* label;
            const char* warning;
        };
        // Each entry names one page's percentage label and warning button; Label6 is checked only
        // on the hue page.
        const Page pages[] = {{true, "Label7", "WarningBtn"}, {false, "Label9", "WarningAltBtn"}};
        for (const auto& [rgb, label, warning] : pages) {
            // The library holds exactly the four source colours, so both methods must report 100%.
            FillWorkspace(window->Work(), 8, 6, {kRed, kGreen, kBlue, kYellow}, 2,
                          {kRed, kGreen, kBlue, kYellow});
            UsePlots(*window, rgb);
            QVERIFY(tools->RunColourMatch(true, true).ok());
            QCOMPARE(Text(tools, label), QString("Library color match 100%"));
            QCOMPARE(label17->text(), QString("Color match 100%"));
            QVERIFY(!Shown(tools, warning));
            if (rgb) QVERIFY(!Shown(tools, "Label6"));
        }
    }

    void hueWarningBelowSixtyFivePercent() {
        auto window = StartProgram();
        QVERIFY(window);
        tz::ToolboxWindow* tools = window->Toolbox();
        UsePlots(*window, true);
        // 14 green cells and `blue` blue ones against a green library: each colour leaves a
        // square of 49 marks; the uncovered blue square costs 1 a mark, so matched = 14 x 49 - 49
        // and total = (14 + blue) x 49.
        struct Case {
            int Blue;
            const char* Text;
            bool Warning;
        };
        const Case cases[] = {
            {6, "Library color match 65%", false},  // 13 / 20 exactly
            {7, "Library color match 62%", true},   // 13 / 21
            {5, "Library color match 68%", false},  // 13 / 19
        };
        // The 65% case is the boundary. Matched is 14 x 49 - 49 = 637. With 6 blue, total is 20 x
        // 49 = 980, and 637 / 980 is exactly 0.65, which shows no warning, so the warning appears
        // only strictly below 65%. With 7 blue, 637 / 1029 is about 61.9%, shown as 62%. With 5
        // blue, 637 / 931 is about 68.4%, shown as 68%.
        for (const Case& c : cases) {
            tz::Workspace& work = window->Work();
            work.GridColumns = 14 + c.Blue;
            work.GridRows = 1;
            work.GridPicture.SetSize(work.GridColumns, 1, tz::PixelFormat::Bgr24);
            // A single row of 14 green cells followed by c.Blue blue cells; only GridPicture is
            // rebuilt for each case.
            for (int x = 0; x < work.GridColumns; ++x)
                tz::SetPixelColour(work.GridPicture, x, 0, x < 14 ? kGreen : kBlue);
            // The library is 2 x 2 pixels, all green.
            FillWithColours(work.TileColourMap, 2, 2, {kGreen});
            QVERIFY(tools->RunColourMatch(true, true).ok());
            QCOMPARE(Text(tools, "Label7"), QString(c.Text));
            QCOMPARE(Shown(tools, "WarningBtn"), c.Warning);
            QCOMPARE(Shown(tools, "Label6"), c.Warning);
        }
    }

    void yuvWarningForAnUncoveredSource() {
        auto window = StartProgram();
        QVERIFY(window);
        tz::ToolboxWindow* tools = window->Toolbox();
        auto* label17 = window->findChild<QLabel*>("Label17");
        UsePlots(*window, false);
        tz::Workspace& work = window->Work();
        work.GridColumns = 100;
        work.GridRows = 75;
        // A 400 x 300 gradient source over a 100 x 75 grid, which is 4 x 4 pixels per cell.
        // Against a library of one mid grey, most source colours stay uncovered.
        FillWithGradient(work.SourcePicture, 400, 300, 64);
        FillWithColours(work.TileColourMap, 2, 2, {{128, 128, 128}});
        QVERIFY(tools->RunColourMatch(true, true).ok());
        const tz::MatchResult low = tools->MatchState().AltResult;
        QVERIFY(low.HasFigure && low.Percentage < 65);
        QVERIFY(Shown(tools, "WarningAltBtn"));
        // "%2.0f%%" rounds to a whole percent and pads to two characters, so 7.6 becomes " 8%".
        // Both labels must use exactly this formatting.
        const QString figure = QString::asprintf("%2.0f%%", low.Percentage);
        QCOMPARE(Text(tools, "Label9"), "Library color match " + figure);
        QCOMPARE(label17->text(), "Color match " + figure);

        // Only the library redrawn, against the kept source plot.
        FillWithGradient(work.TileColourMap, 40, 40, 64);
        QVERIFY(tools->RunColourMatch(false, true).ok());
        QVERIFY(tools->MatchState().AltResult.Percentage >= 65);
        QVERIFY(!Shown(tools, "WarningAltBtn"));
    }

    void shownPageFollowsTheRgbPreference() {
        auto window = StartProgram();
        QVERIFY(window);
        tz::ToolboxWindow* tools = window->Toolbox();
        QTabWidget* pages = tools->Pages();
        // The tab indices are found from the pages' object names, so these checks do not depend on
        // tab order.
        const int hue = pages->indexOf(tools->findChild<QWidget*>("ColorMatch"));
        const int yuv = pages->indexOf(tools->findChild<QWidget*>("AltMatch"));
        QVERIFY(!window->Work().Prefs.UseRGBPlots);  // the default
        QVERIFY(!pages->isTabVisible(hue));
        QVERIFY(pages->isTabVisible(yuv));

        FillWorkspace(window->Work(), 8, 6, {kRed, kGreen}, 2, {kRed, kGreen});
        tools->show();
        auto* box = tools->findChild<QCheckBox*>("CBUseRGBPlots");
        for (bool rgb : {true, false}) {
            // The label is cleared before each click, so the 100% check proves that this click ran
            // a fresh analysis.
            tools->findChild<QLabel*>(rgb ? "Label7" : "Label9")->setText(QString());
            // The loop runs true first and then false: the first click turns RGB on and the second
            // turns it off.
            box->click();
            QCOMPARE(window->Work().Prefs.UseRGBPlots, rgb);
            QCOMPARE(pages->isTabVisible(hue), rgb);
            QCOMPARE(pages->isTabVisible(yuv), !rgb);
            // The click also analyses with the newly chosen method.
            QCOMPARE(Text(tools, rgb ? "Label7" : "Label9"), QString("Library color match 100%"));
        }
    }

    void pageChangeAnalysesAStaleMatch() {
        auto window = StartProgram();
        QVERIFY(window);
        tz::ToolboxWindow* tools = window->Toolbox();
        UsePlots(*window, false);
        FillWorkspace(window->Work(), 8, 6, {kRed, kGreen}, 2, {kRed, kGreen});
        tools->show();
        QTabWidget* pages = tools->Pages();
        const auto plotOf = [&](const char* view) {
            return tools->findChild<tz::PlotView*>(view)->Image();
        };
        const QImage startPlot = plotOf("SourceYUV32");  // from the analysis at start
        // With MatchStale false, leaving the page and coming back must not rerun the analysis.
        // With it true, showing AltMatch reruns it and clears the flag.
        window->Work().MatchStale = false;
        pages->setCurrentIndex(0);
        pages->setCurrentIndex(1);
        QCOMPARE(plotOf("SourceYUV32"), startPlot);  // not stale: nothing ran
        window->Work().MatchStale = true;
        pages->setCurrentWidget(tools->findChild<QWidget*>("AltMatch"));
        QVERIFY(!window->Work().MatchStale);
        QVERIFY(plotOf("SourceYUV32") != startPlot);
        QCOMPARE(Text(tools, "Label9"), QString("Library color match 100%"));

        // After a grid change only a shown colour page with the automatic match redraws.
        const auto sourcePlot = [&] { return plotOf("SourceYUV32"); };
        const QImage before = sourcePlot();
        // The source becomes all blue, so any rerun visibly changes the source plot. The three
        // calls check, in turn, automatic match off, toolbox hidden, and finally both conditions
        // met.
        FillWithColours(window->Work().SourcePicture, 8, 6, {kBlue});
        window->Work().Prefs.AutoPictureMatch = false;
        tools->MatchAfterGridChange();
        QCOMPARE(sourcePlot(), before);
        window->Work().Prefs.AutoPictureMatch = true;
        tools->hide();
        tools->MatchAfterGridChange();
        QCOMPARE(sourcePlot(), before);
        tools->show();
        tools->MatchAfterGridChange();
        QVERIFY(sourcePlot() != before);
    }

    void questionButtonsOpenTheInformationWindow() {
        auto window = StartProgram();
        QVERIFY(window);
        tz::ToolboxWindow* tools = window->Toolbox();
        auto* informationWindow = window->findChild<tz::InformationWindow*>();
        tools->show();
        // Both question buttons must open the information window with the same colour-match title.
        for (const char* name : {"QuestionBtn", "QuestionBtn2"}) {
            informationWindow->hide();
            tools->findChild<QToolButton*>(name)->click();
            QVERIFY2(informationWindow->isVisible(), name);
            QCOMPARE(informationWindow->windowTitle(), QString("Information on colour match"));
        }
    }
};

// The Q_OBJECT class is declared in this .cpp, so its moc output is included here for its signals
// and private slots to work.
TZ_GUI_TEST_MAIN(ColourMatchTest)
#include "tst_colourmatch.moc"
