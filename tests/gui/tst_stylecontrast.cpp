// Every visual style is readable in every window: each text the windows show stands out from the
// ground it is drawn on by at least the readable contrast ratio, after a style is chosen in the
// toolbox (a live switch) and when it is in effect from the start.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "GuiTestEnvironment.h"
#include "base/ColourContrast.h"
#include "gui/common/VisualStyles.h"
#include "gui/help/InformationWindow.h"
#include "gui/library/NewLibraryWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/print/PrintOptionsDialog.h"
#include "gui/toolbox/ToolboxWindow.h"

namespace {

uint32_t Rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

// The colour a widget's ground is painted in: its own when it fills its background or is an
// input field or button, else that of the nearest ancestor that does (or the window's).
QColor GroundOf(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return widget->palette().color(QPalette::Base);
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(widget))
        return area->viewport()->palette().color(area->viewport()->backgroundRole());
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return widget->palette().color(QPalette::Window);
}

QColor InkOf(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QAbstractScrollArea*>(widget))
        return widget->palette().color(QPalette::Text);
    return widget->palette().color(widget->foregroundRole());
}

// Visible text of an enabled control (the guidelines ask no contrast of a disabled one).
bool ShowsText(const QWidget* widget) {
    if (!widget->isVisibleTo(widget->window()) || !widget->isEnabled()) return false;
    if (auto* label = qobject_cast<const QLabel*>(widget)) return !label->text().isEmpty();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().isEmpty();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return !group->title().isEmpty();
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget);
}

// Every text widget of `window` (the toolbox with each of its pages in turn).
void ExpectReadable(QWidget* window, const QString& style) {
    const auto check = [&] {
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->window() != window || !ShowsText(widget)) continue;
            const double ratio = tz::ContrastRatio(Rgb(InkOf(widget)), Rgb(GroundOf(widget)));
            QVERIFY2(ratio >= tz::kReadableContrast,
                     qPrintable(QString("%1, %2 %3: %4 on %5, ratio %6")
                                    .arg(style, window->objectName(), widget->objectName(),
                                         InkOf(widget).name(), GroundOf(widget).name())
                                    .arg(ratio, 0, 'f', 2)));
        }
    };
    auto* pages = window->findChild<QTabWidget*>();
    if (!pages) return check();
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        check();
        if (QTest::currentTestFailed()) return;
    }
}

// The information page as it is drawn: its darkest ink against its commonest colour, the page.
void ExpectInformationPageReadable(tz::MainWindow& main, const QString& style) {
    main.ShowQuestionTip();
    QApplication::processEvents();
    const QImage page = main.findChild<QWidget*>("TipWeb")->grab().toImage();
    QHash<QRgb, int> counts;
    QRgb ink = 0xFFFFFF;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y) & 0xFFFFFF;
            ++counts[pixel];
            if (qGray(pixel) < qGray(ink)) ink = pixel;
        }
    QRgb ground = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > counts.value(ground)) ground = it.key();
    const double ratio = tz::ContrastRatio(ink, ground);
    QVERIFY2(ratio >= tz::kReadableContrast,
             qPrintable(QString("%1, information page: %2 on %3, ratio %4")
                            .arg(style, QColor(ink).name(), QColor(ground).name())
                            .arg(ratio, 0, 'f', 2)));
}

void ExpectEveryWindowReadable(tz::MainWindow& main, const QString& style) {
    const QList<QWidget*> windows = {&main, main.Toolbox(), main.findChild<tz::NewLibraryWindow*>(),
                                     main.findChild<tz::PrintOptionsDialog*>(),
                                     main.findChild<tz::InformationWindow*>()};
    for (QWidget* window : windows) {
        window->show();
        QApplication::processEvents();
        ExpectReadable(window, style);
        if (QTest::currentTestFailed()) return;
    }
    ExpectInformationPageReadable(main, style);
}

}  // namespace

class StyleContrastTest : public QObject {
    Q_OBJECT

  private slots:
    void everyStyleIsReadableLive_data() {
        QTest::addColumn<QString>("style");
        for (const QString& name : tz::VisualStyleNames())
            if (name != "Windows") QTest::newRow(qPrintable(name)) << name;
    }
    void everyStyleIsReadableLive() {
        QFETCH(QString, style);
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* combo = window->Toolbox()->findChild<QComboBox*>("StyleCombo");
        combo->setCurrentIndex(combo->findText(style));
        QCOMPARE(tz::ActiveVisualStyle(), style);
        QApplication::processEvents();  // the windows take the new palette
        ExpectEveryWindowReadable(*window, style);
    }

    void everyStyleIsReadableFromTheStart_data() { everyStyleIsReadableLive_data(); }
    void everyStyleIsReadableFromTheStart() {
        QFETCH(QString, style);
        QVERIFY(tz::ActivateVisualStyle(style.toStdString()));
        auto window = StartMainWindow();
        QVERIFY(window);
        ExpectEveryWindowReadable(*window, style);
    }
};

TZ_GUI_TEST_MAIN(StyleContrastTest)
#include "tst_stylecontrast.moc"
