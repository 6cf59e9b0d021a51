// The tile usage limits on the toolbox's Preferences page: stored in the settings, shown again at
// the next start, refused before drawing when they cannot be met, and the likeness report.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <string>
#include <vector>

#include "GuiTestEnvironment.h"
#include "base/IniFile.h"
#include "gui/main/MainWindow.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "lang/Texts.h"
#include "workspace/UsageLimitsFile.h"

namespace {

// True when any log line begins with prefix, so report lines can be found without knowing the
// value that follows.
bool LogHas(const tz::Workspace& work, const std::string& prefix) {
    const auto& lines = work.Log.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.starts_with(prefix); });
}

}  // namespace

class TileLimitsTest : public QObject {
    Q_OBJECT

  private slots:
    // The first window lives only inside the block, so the second start reads the limits back from
    // the settings file. The first start must see no limits: the box unchecked and the spin box at
    // 0.
    void limitsAreStoredAndShownAtTheNextStart() {
        {
            auto window = StartMainWindow();
            QVERIFY(window);
            tz::ToolboxWindow* toolbox = window->Toolbox();
            auto* useAll = toolbox->findChild<QCheckBox*>("CBUseAll");
            auto* maxUses = toolbox->findChild<QSpinBox*>("MaxUsesSpin");
            QVERIFY(useAll && maxUses);
            QVERIFY(!useAll->isChecked());
            QCOMPARE(maxUses->value(), 0);
            // The captions come from the report texts, so the check follows whatever language is
            // loaded.
            QCOMPARE(useAll->text().toStdString(), tz::ReportText(tz::Report::UseAllBox));
            QCOMPARE(toolbox->findChild<QLabel*>("MaxUsesLbl")->text().toStdString(),
                     tz::ReportText(tz::Report::MaxUsesField));
            toolbox->show();
            QTest::mouseClick(useAll, Qt::LeftButton);
            maxUses->setValue(40);
            // Each change goes into the workspace preferences and the settings file at once; the
            // file is read back before the window is closed.
            QCOMPARE(window->Work().Prefs.Limits.MaxUses, 40);
            QVERIFY(window->Work().Prefs.Limits.UseAll);
            tz::IniFile ini;
            QVERIFY(ini.Load(window->Work().SettingsFile()).ok());
            const tz::UsageLimits stored = tz::ReadUsageLimits(ini);
            QCOMPARE(stored.MaxUses, 40);
            QVERIFY(stored.UseAll);
        }
        auto again = StartMainWindow();
        QVERIFY(again);
        QCOMPARE(again->Work().Prefs.Limits.MaxUses, 40);
        // Both controls show the stored limits after the restart.
        QVERIFY(again->Toolbox()->findChild<QCheckBox*>("CBUseAll")->isChecked());
        QCOMPARE(again->Toolbox()->findChild<QSpinBox*>("MaxUsesSpin")->value(), 40);
        // Back to no limits for the tests that follow.
        again->Toolbox()->show();
        again->Toolbox()->findChild<QSpinBox*>("MaxUsesSpin")->setValue(0);
        QTest::mouseClick(again->Toolbox()->findChild<QCheckBox*>("CBUseAll"), Qt::LeftButton);
        // With the maximum at 0 and the box unchecked, Active() reports no limits.
        QVERIFY(!again->Work().Prefs.Limits.Active());
    }

    // smallest is the least maximum per tile that can fill the grid, the ceiling of cells /
    // LibraryCount. For example, 1000 cells and 300 tiles give (1000 + 299) / 300 = 4: with 3 uses
    // at most 900 cells are filled, so drawing is refused and the warning ends in " 4.", while 4
    // gives a mosaic.
    void limitsThatCannotBeMetAreRefusedBeforeDrawing() {
        std::vector<std::string> warnings;
        auto window = StartMainWindow([&](bool warning, const std::string& text) {
            if (warning) warnings.push_back(text);
        });
        QVERIFY(window);
        tz::Workspace& work = window->Work();
        QVERIFY(work.LibraryCount > 0);
        QVERIFY(!work.Prefs.Limits.Active());
        // The smallest tiles and the largest amount give more cells than the library has tiles.
        window->findChild<QScrollBar*>("SizeBar")->setValue(24);
        window->findChild<QScrollBar*>("AmountBar")->setValue(99);
        const int64_t cells = int64_t{work.GridColumns} * work.GridRows;
        const int smallest = static_cast<int>((cells + work.LibraryCount - 1) / work.LibraryCount);
        // Warnings from moving the bars are dropped, so only the refusal at the start is counted.
        warnings.clear();
        // At least 2, so smallest - 1 is a real limit and not 0, which means no limit.
        QVERIFY(smallest >= 2);
        window->Toolbox()->findChild<QSpinBox*>("MaxUsesSpin")->setValue(smallest - 1);
        window->findChild<QToolButton*>("StartBtn")->click();
        QCOMPARE(warnings.size(), size_t{1});
        std::string ending = " ";
        ending += std::to_string(smallest) + ".";
        QVERIFY(warnings[0].ends_with(ending));
        // The refusal comes before drawing: no mosaic was made.
        QCOMPARE(work.Mosaic.Kind, tz::MosaicKind::None);
        // The smallest maximum that works gives a mosaic and the likeness report.
        window->Toolbox()->findChild<QSpinBox*>("MaxUsesSpin")->setValue(smallest);
        window->findChild<QToolButton*>("StartBtn")->click();
        // Drawing finishes later, so the test waits for the mosaic.
        QVERIFY(QTest::qWaitFor([&] { return work.Mosaic.Kind == tz::MosaicKind::Normal; }));
        QVERIFY(LogHas(work, tz::ReportText(tz::Report::Psnr) + ": "));
        QVERIFY(LogHas(work, tz::ReportText(tz::Report::MostUses) + ": "));
        int most = 0;
        // LibraryCount + 1 counters, so any tile number from 0 to LibraryCount has its own
        // counter.
        std::vector<int> uses(static_cast<size_t>(work.LibraryCount) + 1, 0);
        for (const int32_t tile : work.Engine.PlacementGrid)
            most = std::max(most, ++uses[tile]);
        QVERIFY(most <= smallest);
        // The limit goes back to 0, so later tests start without it.
        window->Toolbox()->findChild<QSpinBox*>("MaxUsesSpin")->setValue(0);
    }
};

TZ_GUI_TEST_MAIN(TileLimitsTest)
#include "tst_tilelimits.moc"
