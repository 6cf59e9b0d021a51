// The main window's parts on their own: each reports what the user does with its controls through
// its signals, and the window's own updates of a control report nothing.
#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <utility>
#include <vector>

#include "GuiTestEnvironment.h"
#include "gui/main/CreationPanel.h"
#include "gui/main/EnhancementPanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/ViewerControls.h"
#include "gui/main/XtraLargePanel.h"

namespace {

// Looks the object up among all descendants by object name and type, so a child with that name but
// another type counts as missing. A miss ends the whole run with qFatal rather than failing one
// check, so callers can use the pointer without a null test.
template <typename T>
T* Child(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("no child %s", name);
    return child;
}

}  // namespace

// Each slot builds one panel by itself and connects lambdas that append each emitted signal's
// arguments to a local vector. It then works the controls and compares what was recorded, so both
// the count and the order of emissions are checked.
class MainPanelsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each bar must start at the Workspace field chosen by the member pointer
    // tz::WorkspaceBar(bar). One single step must then emit exactly one BarMoved that names this
    // bar and carries the bar's new value.
    void creationBarsReportWhichBarMovedAndWhere() {
        const tz::Workspace work;
        tz::CreationPanel panel(work);
        // Cleared before each action, so its size counts only the emissions of that action.
        std::vector<std::pair<tz::CreationBar, int>> moves;
        connect(&panel, &tz::CreationPanel::BarMoved, this,
                [&](tz::CreationBar bar, int position) { moves.emplace_back(bar, position); });
        // Object names paired with the enum value the signal must carry; the name doubles as the
        // failure message in QVERIFY2.
        const std::pair<const char*, tz::CreationBar> bars[] = {
            {"SizeBar", tz::CreationBar::TileSize},
            {"AmountBar", tz::CreationBar::Amount},
            {"QBar", tz::CreationBar::Quality},
            {"DistanceBar", tz::CreationBar::Distance}};
        for (const auto& [name, bar] : bars) {
            auto* control = Child<QScrollBar>(panel, name);
            // The bar starts at the Workspace's bar.
            QCOMPARE(control->value(), (work.*tz::WorkspaceBar(bar)).Position);
            moves.clear();
            // Performs the step as an arrow click would, which is the user path the panel has to
            // report.
            control->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QVERIFY2(moves.size() == 1 && moves[0].first == bar, name);
            QCOMPARE(moves[0].second, control->value());
        }
        // A lower maximum moves the tile size down to it, reported like a user's move.
        moves.clear();
        // Exactly one move to 30 is expected. So the tile size left by the loop above must lie
        // above 30; otherwise nothing would move and the vector would stay empty.
        panel.SetTileSizeMaximum(30);
        QCOMPARE(moves,
                 (std::vector<std::pair<tz::CreationBar, int>>{{tz::CreationBar::TileSize, 30}}));
        // The lambda is connected directly and click() runs synchronously, so the flag is already
        // set when click() returns.
        bool started = false;
        connect(&panel, &tz::CreationPanel::StartClicked, this, [&] { started = true; });
        Child<QToolButton>(panel, "StartBtn")->click();
        QVERIFY(started);
    }

    // Only the Workspace's XXLBar is passed in, and every value checked here comes from the panel
    // itself.
    void xtraLargeGroupReportsTheBoxAndTheLevelTogether() {
        const tz::Workspace work;
        tz::XtraLargePanel panel(work.XXLBar);
        std::vector<std::pair<bool, int>> choices;
        connect(&panel, &tz::XtraLargePanel::AutoEnhanceChosen, this,
                [&](bool on, int level) { choices.emplace_back(on, level); });
        // RBAuto3 alone gives (false, 3); checking the box then gives (true, 3). Every emission
        // carries the box state and the level together, whichever control changed.
        Child<QRadioButton>(panel, "RBAuto3")->click();
        Child<QCheckBox>(panel, "CBAutoEnhance")->click();
        QCOMPARE(choices, (std::vector<std::pair<bool, int>>{{false, 3}, {true, 3}}));

        // What the window shows (a project's values, levels outside 1..4 held to them) is no
        // choice.
        choices.clear();
        // Level 9 lies above the range 1..4 and must land on RBAuto4. The box goes off, and
        // choices must stay empty.
        panel.ShowAutoEnhance(false, 9);
        QVERIFY(Child<QRadioButton>(panel, "RBAuto4")->isChecked());
        QVERIFY(!Child<QCheckBox>(panel, "CBAutoEnhance")->isChecked());
        QVERIFY(choices.empty());

        // ShowOversizePosition only moves the bar and SetOversize reports. The single entry 12
        // shows that showing 10 emitted nothing and that setting 12 emitted once.
        std::vector<int> oversizes;
        connect(&panel, &tz::XtraLargePanel::OversizeMoved, this,
                [&](int position) { oversizes.push_back(position); });
        panel.ShowOversizePosition(10);
        QCOMPARE(Child<QScrollBar>(panel, "XXLBar")->value(), 10);
        panel.SetOversize(12);
        QCOMPARE(oversizes, std::vector<int>{12});
    }

    // The panel needs no Workspace. Views are enabled first because QAbstractButton::click does
    // nothing on a disabled button, and then the Mosaic click would not count.
    void enhancementGroupReportsViewChoicesOnly() {
        tz::EnhancementPanel panel;
        int chosen = 0;
        connect(&panel, &tz::EnhancementPanel::ShownPictureChosen, this, [&] { ++chosen; });
        panel.SetViewsEnabled(true);
        Child<QRadioButton>(panel, "RBMosaic")->click();
        QCOMPARE(chosen, 1);
        QVERIFY(panel.Shown() == tz::ShownPicture::Mosaic);
        // Show changes Shown() without a signal, so chosen stays at 1.
        panel.Show(tz::ShownPicture::Enhanced);
        QCOMPARE(chosen, 1);
        QVERIFY(panel.Shown() == tz::ShownPicture::Enhanced);
        // The views without a mosaic cannot be chosen.
        panel.SetViewsEnabled(false);
        // With views disabled, the Original click still emits and makes chosen 2. The Mosaic click
        // is ignored, so Shown() stays Original.
        Child<QRadioButton>(panel, "RBOriginal")->click();
        Child<QRadioButton>(panel, "RBMosaic")->click();
        QCOMPARE(chosen, 2);
        QVERIFY(panel.Shown() == tz::ShownPicture::Original);
    }

    // Only BlendBar is taken from the Workspace; the zoom range comes from the controls' own
    // ZoomMinimum and ZoomMaximum.
    void zoomButtonsAndBarNameTheirSource() {
        const tz::Workspace work;
        tz::ViewerControls controls(work.BlendBar);
        std::vector<tz::ZoomSource> sources;
        connect(&controls, &tz::ViewerControls::ZoomChosen, this,
                [&](tz::ZoomSource source) { sources.push_back(source); });
        // Each button click emits one ZoomChosen, in click order, with its own source.
        for (const char* name : {"FitBtn", "OneZoomBtn", "TwoZoomBtn"})
            Child<QToolButton>(controls, name)->click();
        QCOMPARE(sources, (std::vector<tz::ZoomSource>{tz::ZoomSource::Fit, tz::ZoomSource::OneX,
                                                       tz::ZoomSource::TwoX}));
        // The window's own moves of the bar are held to its range and report nothing; a minimum
        // above the position moves the bar, as the bar's own change.
        sources.clear();
        // ShowZoom returns the position it actually set, so a value above the range returns the
        // maximum and a value below it returns the minimum.
        QCOMPARE(controls.ShowZoom(100000), controls.ZoomMaximum());
        QCOMPARE(controls.ShowZoom(-5), controls.ZoomMinimum());
        QVERIFY(sources.empty());
        // After ShowZoom(-5) the bar sits at the old minimum. Raising the minimum by 10 therefore
        // pushes the bar up, and that forced move is reported once as ZoomSource::Bar.
        controls.SetZoomMinimum(controls.ZoomMinimum() + 10);
        QCOMPARE(sources, std::vector<tz::ZoomSource>{tz::ZoomSource::Bar});
        QCOMPARE(controls.ZoomPosition(), controls.ZoomMinimum());
    }

    // The menu is built onto a QMainWindow, and its actions are looked up as children of that
    // window.
    void menuModeItemsReportOnOrOff() {
        QMainWindow window;
        tz::MainMenu menu(&window);
        std::vector<bool> xtraLarge, autoTessarize;
        std::vector<tz::HelpDocument> documents;
        connect(&menu, &tz::MainMenu::XtraLargeChosen, this,
                [&](bool on) { xtraLarge.push_back(on); });
        connect(&menu, &tz::MainMenu::AutoTessarizeChosen, this,
                [&](bool on) { autoTessarize.push_back(on); });
        connect(&menu, &tz::MainMenu::HelpChosen, this,
                [&](tz::HelpDocument document) { documents.push_back(document); });
        // Triggered in this order, On2/Off2 fill xtraLarge and On1/Off1 fill autoTessarize, each
        // with true then false. The two help items give Pdf then Chm.
        for (const char* name : {"On2", "Off2", "On1", "Off1", "PDFHelp1", "CHMHelp1"})
            Child<QAction>(window, name)->trigger();
        QCOMPARE(xtraLarge, (std::vector<bool>{true, false}));
        QCOMPARE(autoTessarize, (std::vector<bool>{true, false}));
        QVERIFY(documents ==
                (std::vector<tz::HelpDocument>{tz::HelpDocument::Pdf, tz::HelpDocument::Chm}));
        // The window's own setting of a mode checks the item without a choice.
        menu.ShowXtraLarge(true);
        // The size stays at 2: ShowXtraLarge checked On2 without adding an XtraLargeChosen
        // emission.
        QVERIFY(Child<QAction>(window, "On2")->isChecked());
        QCOMPARE(xtraLarge.size(), size_t{2});
    }
};

TZ_GUI_TEST_MAIN(MainPanelsTest)
#include "tst_mainpanels.moc"
