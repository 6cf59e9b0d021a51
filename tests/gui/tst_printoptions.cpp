#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "GuiTestEnvironment.h"
#include "base/FrontEnd.h"
#include "base/Picture.h"
#include "gui/main/MainWindow.h"
#include "gui/print/PrintOptionsDialog.h"
#include "lang/Texts.h"

namespace {

// Records message boxes instead of showing them, and the progress reports.
class RecordingFrontEnd : public tz::FrontEnd {
  public:
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    void ShowInformation(const std::string& text) override { information.push_back(text); }
    void SetProgressMaximum(int64_t value) override { maximum = value; }
    void SetProgress(int64_t value) override { progress.push_back(value); }
    void PumpMessages() override { ++pumps; }
    std::vector<std::string> warnings;
    std::vector<std::string> information;
    int64_t maximum = 0;
    std::vector<int64_t> progress;
    int pumps = 0;
};

const QColor kRed(230, 0, 0), kGreen(0, 170, 0), kBlue(0, 0, 230), kYellow(250, 220, 0);

// A picture of 2 x 2 coloured blocks: red top left, green top right, blue bottom left, yellow
// bottom right.
tz::Picture Blocks(int width, int height) {
    tz::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool lower = y >= height / 2;
            const QColor c = lower ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
            uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<uint8_t>(c.blue());
            p[1] = static_cast<uint8_t>(c.green());
            p[2] = static_cast<uint8_t>(c.red());
        }
    }
    return picture;
}

// Near enough for a compressed, rasterised page.
bool Near(QRgb pixel, const QColor& expected) {
    const auto close = [](int a, int b) { return std::abs(a - b) <= 40; };
    return close(qRed(pixel), expected.red()) && close(qGreen(pixel), expected.green()) &&
           close(qBlue(pixel), expected.blue());
}

QString Describe(QRgb pixel) {
    return QString("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// The pages of a PDF file as pictures at `dpi` dots per inch, in page order.
QList<QImage> RasterisePages(const QString& pdf, int dpi = 30) {
    const QString prefix = QFileInfo(pdf).absolutePath() + "/page";
    QProcess process;
    process.start("pdftoppm", {"-r", QString::number(dpi), "-png", pdf, prefix});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return {};
    QDir folder(QFileInfo(pdf).absolutePath());
    QList<QImage> pages;
    for (const QString& name : folder.entryList({"page*.png"}, QDir::Files, QDir::Name))
        pages << QImage(folder.filePath(name));
    return pages;
}

// The text of each page of a PDF file, in page order.
QStringList PageTexts(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
    pages.removeLast();  // after the last page's form feed
    return pages;
}

int PdfPageCount(const QString& pdf) {
    QProcess process;
    process.start("pdfinfo", {pdf});
    if (!process.waitForFinished(60000)) return -1;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.section(':', 1).trimmed().toInt();
    return -1;
}

}  // namespace

class PrintOptionsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<tz::MainWindow> main_;
    tz::PrintOptionsDialog* printOptions_ = nullptr;
    RecordingFrontEnd recorder_;
    int askedPageCount_ = 0;  // the page count the printer dialog was given

    template <class Widget>
    Widget* Control(const char* name) {
        auto* widget = printOptions_->findChild<Widget*>(name);
        if (!widget) qFatal("no control %s", name);
        return widget;
    }

    // A rendered mosaic in the Workspace, opened with "Print mosaic".
    void OpenWith(tz::Picture picture) {
        tz::Workspace& work = main_->Work();
        work.OutputPicture = std::move(picture);
        work.Mosaic.Kind = tz::MosaicKind::Normal;
        work.Enhanced = true;  // printed as it is, not composed from the viewer's layers
        work.XtraLargeOn = false;
        main_->PrintMosaic();
    }

    // Clicks a radio button on its indicator (its click area ends with its caption).
    void ClickRadio(const char* name) {
        auto* button = Control<QRadioButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Sets the page counts, orientation and placement as a user would.
    void Choose(int across, int down, bool portrait, bool center) {
        Control<QSpinBox>("HorSpin")->setValue(across);
        Control<QSpinBox>("VerSpin")->setValue(down);
        ClickRadio(portrait ? "Orient2" : "Orient1");
        ClickRadio(center ? "CenterBox" : "FillBox");
    }

    // Clicks Print with the dialog answered by printing to a PDF file in `folder`.
    // Prints through a PDF printer; `from` and `to` (from 1) are the dialog's page range, 0 for
    // all pages.
    QString PrintToPdf(const QTemporaryDir& folder, int from = 0, int to = 0) {
        const QString pdf = folder.filePath("print.pdf");
        main_->FileDialogs.Print = [this, pdf, from, to](QPrinter& printer, int pageCount) {
            askedPageCount_ = pageCount;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return true;
        };
        QTest::mouseClick(Control<QPushButton>("OKBtn"), Qt::LeftButton);
        return pdf;
    }

  private slots:
    void initTestCase() {
        for (const char* tool : {"pdftoppm", "pdftotext"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
                     "poppler-utils are needed: scripts/install-deps.sh installs them");
        main_ = StartMainWindow();
        QVERIFY(main_);
        printOptions_ = main_->findChild<tz::PrintOptionsDialog*>("Form4");
        QVERIFY(printOptions_);
        main_->Work().Front = &recorder_;
    }

    void cleanupTestCase() { main_.reset(); }

    // Back to the defaults for the next test: one page, landscape, Page fill.
    void cleanup() {
        printOptions_->hide();
        Control<QSpinBox>("HorSpin")->setValue(1);
        Control<QSpinBox>("VerSpin")->setValue(1);
        Control<QRadioButton>("Orient1")->setChecked(true);
        Control<QRadioButton>("FillBox")->setChecked(true);
        recorder_.warnings.clear();
    }

    // Must run first: the controls as a fresh start has them.
    void controlsHaveTheirNamesRangesAndDefaults() {
        const char* names[] = {
            "Panel1",  "PageOutline", "Preview", "Orient1",   "Orient2",          "CenterBox",
            "FillBox", "ScaleBar",    "Label2",  "Label3",    "HorSpin",          "VerSpin",
            "Label4",  "Label5",      "OKBtn",   "CancelBtn", "OrientationGroup", "PositionGroup"};
        for (const char* name : names)
            QVERIFY2(printOptions_->findChild<QWidget*>(name), name);
        QVERIFY(printOptions_->isHidden());
        QCOMPARE(printOptions_->windowTitle(), QString("Print options"));
        QVERIFY(Control<QRadioButton>("Orient1")->isChecked());
        QVERIFY(!Control<QRadioButton>("Orient2")->isChecked());
        QVERIFY(Control<QRadioButton>("FillBox")->isChecked());
        QVERIFY(!Control<QRadioButton>("CenterBox")->isChecked());
        QVERIFY(!Control<QScrollBar>("ScaleBar")->isEnabled());
        QVERIFY(!Control<QLabel>("Label2")->isEnabled());
        QCOMPARE(Control<QLabel>("Label3")->text(), QString("100%"));
        for (const char* spin : {"HorSpin", "VerSpin"}) {
            QCOMPARE(Control<QSpinBox>(spin)->minimum(), 1);
            QCOMPARE(Control<QSpinBox>(spin)->maximum(), 20);
            QCOMPARE(Control<QSpinBox>(spin)->singleStep(), 1);
            QCOMPARE(Control<QSpinBox>(spin)->value(), 1);
        }
        const std::pair<const char*, const char*> captions[] = {
            {"Orient1", "Landscape"}, {"Orient2", "Portrait"}, {"CenterBox", "Center the picture"},
            {"FillBox", "Page fill"}, {"OKBtn", "Print"},      {"CancelBtn", "Cancel"}};
        for (const auto& [name, text] : captions)
            QCOMPARE(Control<QAbstractButton>(name)->text(), QString(text));
        QCOMPARE(Control<QLabel>("Label2")->text(), QString("Scale"));
        QCOMPARE(Control<QLabel>("Label4")->text(), QString("Nr. of pages over width"));
        QCOMPARE(Control<QLabel>("Label5")->text(), QString("Nr. of pages over height"));
    }

    // The command itself refuses, with a message, when the menu item could not be used.
    void printMosaicDoesNothingWithoutAMosaicOrInXtraLargeMode() {
        tz::Workspace& work = main_->Work();
        work.OutputPicture = Blocks(300, 200);
        work.Mosaic.Kind = tz::MosaicKind::None;
        recorder_.information.clear();
        main_->PrintMosaic();
        QVERIFY(printOptions_->isHidden());
        work.Mosaic.Kind = tz::MosaicKind::Normal;
        work.XtraLargeOn = true;
        main_->PrintMosaic();
        QVERIFY(printOptions_->isHidden());
        work.XtraLargeOn = false;
        QCOMPARE(recorder_.information.size(), size_t{2});
        QCOMPARE(recorder_.information[0], tz::MessageText(tz::Message::NoMosaic));
    }

    void printMosaicOpensTheWindowCentredOnTheMainWindow() {
        OpenWith(Blocks(300, 200));
        QVERIFY(printOptions_->isVisible());
        // Chosen again while it is open behind the main window, it comes to the front.
        QTRY_VERIFY(printOptions_->isActiveWindow());
        main_->activateWindow();
        QTRY_VERIFY(main_->isActiveWindow());
        main_->PrintMosaic();
        QVERIFY(printOptions_->isVisible());
        QTRY_VERIFY(printOptions_->isActiveWindow());
        QVERIFY(!printOptions_->isModal());
        QVERIFY(printOptions_->isWindow());
        QCOMPARE(printOptions_->parentWidget(), main_.get());
        QVERIFY(!(printOptions_->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(printOptions_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(printOptions_->windowFlags() & Qt::WindowCloseButtonHint);
        // Centred on the main window as far as the screen allows: it lies inside the screen.
        const QRect frame = printOptions_->frameGeometry();
        const QRect area = printOptions_->screen()->availableGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QString("%1,%2 %3x%4 in %5x%6")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(area.width())
                                                      .arg(area.height())));
        const int centred = main_->frameGeometry().center().x() - frame.width() / 2;
        const int left = std::clamp(centred, area.left(), area.right() + 1 - frame.width());
        const QPoint offset(frame.left() - left,
                            frame.center().y() - main_->frameGeometry().center().y());
        QVERIFY2(std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2,
                 qPrintable(QString("offset %1, %2").arg(offset.x()).arg(offset.y())));
        QCOMPARE(printOptions_->size(), QSize(757, 495));
    }

    // The scale bar runs from a tenth of the preview's base scale to the base scale (in
    // hundredths); the label shows the print scale, at most 100 per cent.
    void scaleBarAndLabelFollowThePlacement() {
        struct Case {
            int pictureWidth, minimum, maximum;
            const char* fillLabel;
            const char* minimumLabel;
        };
        const Case cases[] = {{3000, 1, 14, "97%", " 7%"},  // 0.14 / 0.144667
                              {2000, 2, 22, "100%", " 9%"},
                              {434, 10, 100, "100%", "10%"}};
        for (const Case& c : cases) {
            OpenWith(Blocks(c.pictureWidth, 100));
            Choose(1, 1, false, false);
            QCOMPARE(printOptions_->Metrics().PreviewMaxWidth, 434);
            auto* bar = Control<QScrollBar>("ScaleBar");
            auto* label3 = Control<QLabel>("Label3");
            QCOMPARE(bar->minimum(), c.minimum);
            QCOMPARE(bar->maximum(), c.maximum);
            QCOMPARE(bar->value(), c.maximum);
            QVERIFY(!bar->isEnabled());
            QVERIFY(!Control<QLabel>("Label2")->isEnabled());
            QCOMPARE(label3->text(), QString(c.fillLabel));

            ClickRadio("CenterBox");
            QVERIFY(bar->isEnabled());
            QVERIFY(Control<QLabel>("Label2")->isEnabled());
            bar->setValue(bar->minimum());
            QCOMPARE(label3->text(), QString(c.minimumLabel));
            QCOMPARE(printOptions_->Options().ScaleBar.Position, c.minimum);

            // Page fill puts the bar back at its maximum and disables it.
            ClickRadio("FillBox");
            QCOMPARE(bar->value(), c.maximum);
            QVERIFY(!bar->isEnabled());
            QVERIFY(!Control<QLabel>("Label2")->isEnabled());
            QCOMPARE(label3->text(), QString(c.fillLabel));
        }
    }

    // The page outline shows the landscape frame (from the left margin across) or the portrait
    // one (inset from the sides), with a mark over each inner page border.
    void pageOutlineFollowsOrientationAndPageCounts() {
        OpenWith(Blocks(300, 200));
        Choose(1, 1, false, false);
        auto* outline = Control<QWidget>("PageOutline");
        const tz::PreviewMetrics& m = printOptions_->Metrics();
        const QRgb line = printOptions_->palette().color(QPalette::ButtonText).rgb();
        const QRgb face = printOptions_->palette().color(QPalette::Button).rgb();
        const int w = outline->width();
        const int h = outline->height();
        const auto pixel = [&](int x, int y) { return outline->grab().toImage().pixel(x, y); };

        QCOMPARE(pixel(m.OutlineMargin, h / 2), line);  // landscape frame's left edge
        QCOMPARE(pixel(m.OutlineInsetX + m.OutlineMargin, h / 2), face);
        QCOMPARE(Control<QWidget>("Preview")->width(), m.PreviewMaxWidth);

        Choose(1, 1, true, false);
        QCOMPARE(pixel(m.OutlineMargin, h / 2), face);
        QCOMPARE(pixel(m.OutlineInsetX + m.OutlineMargin, h / 2), line);  // portrait frame
        QCOMPARE(Control<QWidget>("Preview")->height(), m.PreviewMaxHeight);

        // Two pages across: a mark above the portrait frame where the pages meet.
        const int border = m.OutlineInsetX + qRound((w - 2 * m.OutlineInsetX) / 2.0);
        QCOMPARE(pixel(border, 1), face);
        Choose(2, 1, true, false);
        QCOMPARE(pixel(border, 1), line);
        QCOMPARE(pixel(border, h / 2), face);  // no mark inside the frame
    }

    // One page: the whole picture fitted, at the top left in Page fill mode (white below it on
    // a landscape page wider in proportion than the picture), centred in Center mode.
    void printsOnePage_data() {
        QTest::addColumn<bool>("center");
        QTest::newRow("page fill") << false;
        QTest::newRow("center") << true;
    }
    void printsOnePage() {
        QFETCH(bool, center);
        OpenWith(Blocks(300, 200));
        Choose(1, 1, false, center);
        QTemporaryDir folder;
        const QString pdf = PrintToPdf(folder);
        QVERIFY(printOptions_->isHidden());
        QVERIFY(recorder_.warnings.empty());
        const QList<QImage> pages = RasterisePages(pdf);
        QCOMPARE(pages.size(), 1);
        const QImage& page = pages[0];
        QVERIFY(page.width() > page.height());
        // The picture spans the page's width; its share of the height:
        const double share = (200.0 / 300.0) * page.width() / page.height();
        QVERIFY(share < 0.97);
        const double top = center ? (1 - share) / 2 : 0;
        const auto at = [&](double fx, double fy) {
            return page.pixel(qRound(fx * (page.width() - 1)), qRound(fy * (page.height() - 1)));
        };
        const std::pair<QPointF, QColor> samples[] = {{{0.25, top + 0.25 * share}, kRed},
                                                      {{0.75, top + 0.25 * share}, kGreen},
                                                      {{0.25, top + 0.75 * share}, kBlue},
                                                      {{0.75, top + 0.75 * share}, kYellow}};
        for (const auto& [point, colour] : samples)
            QVERIFY2(Near(at(point.x(), point.y()), colour),
                     qPrintable(Describe(at(point.x(), point.y()))));
        const QColor white(255, 255, 255);
        const double below = top + share + (1 - share - top) / 2;  // the white strip below
        QVERIFY2(Near(at(0.5, below), white), qPrintable(Describe(at(0.5, below))));
        const double above = top / 2;  // above the picture: white only in Center mode
        QCOMPARE(Near(at(0.5, above), white), center);
    }

    // A poster of 2 x 2 pages goes column by column, top to bottom: each page shows its block.
    void printsPosterPagesInColumnOrder() {
        OpenWith(Blocks(300, 200));
        Choose(2, 2, false, false);
        QTemporaryDir folder;
        const QList<QImage> pages = RasterisePages(PrintToPdf(folder));
        QCOMPARE(askedPageCount_, 4);
        QCOMPARE(pages.size(), 4);
        const QColor expected[] = {kRed, kBlue, kGreen, kYellow};
        for (int i = 0; i < 4; ++i) {
            const QImage& page = pages[i];
            QVERIFY(page.width() > page.height());  // equal counts keep the window's choice
            const QRgb centre = page.pixel(page.width() / 2, page.height() / 2);
            QVERIFY2(Near(centre, expected[i]),
                     qPrintable(QString("page %1: %2").arg(i + 1).arg(Describe(centre))));
        }
    }

    // Each page of a poster is labelled with its row and column; a one-page print has no label.
    void posterPagesAreLabelledWithRowAndColumn() {
        OpenWith(Blocks(300, 200));
        Choose(2, 2, false, false);
        QTemporaryDir folder;
        const QStringList pages = PageTexts(PrintToPdf(folder));
        QCOMPARE(pages.size(), 4);
        const char* expected[] = {"Row 1, column 1", "Row 2, column 1", "Row 1, column 2",
                                  "Row 2, column 2"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(pages[i].simplified(), QString(expected[i]));

        OpenWith(Blocks(300, 200));
        Choose(1, 1, false, false);
        const QStringList single = PageTexts(PrintToPdf(folder));
        QCOMPARE(single.size(), 1);
        QVERIFY2(single[0].simplified().isEmpty(), qPrintable(single[0]));
    }

    // The label lies in the white margin below the picture: the picture's blocks stay whole
    // above it, and the page's last rows are white.
    void thePosterLabelDoesNotCoverThePicture() {
        OpenWith(Blocks(300, 200));
        Choose(2, 2, false, false);
        QTemporaryDir folder;
        const QList<QImage> pages = RasterisePages(PrintToPdf(folder), 100);
        QCOMPARE(pages.size(), 4);
        const QImage& page = pages[0];  // the red block, row 1, column 1
        int redRows = 0, inkRows = 0;
        for (int y = 0; y < page.height(); ++y) {
            bool red = true, ink = false;
            for (int x = page.width() / 4; x < 3 * page.width() / 4; ++x) {
                red = red && Near(page.pixel(x, y), kRed);
                const QRgb p = page.pixel(x, y);
                ink = ink || std::max({qRed(p), qGreen(p), qBlue(p)}) < 110;
            }
            if (red)
                ++redRows;
            else if (ink && redRows > 0)
                ++inkRows;  // dark text below the picture
            QVERIFY2(!(red && inkRows > 0), "picture below the label");
        }
        QVERIFY(redRows > page.height() * 0.8);
        QVERIFY(inkRows > 0);
        for (int x = 0; x < page.width(); ++x)
            QVERIFY(Near(page.pixel(x, page.height() - 1), QColor(255, 255, 255)));
    }

    // The progress moves band by band within each page, messages run at each step, and the bar
    // is left empty.
    void progressMovesWithinEachPage() {
        OpenWith(Blocks(3000, 2000));
        Choose(2, 2, false, false);
        recorder_.progress.clear();
        recorder_.pumps = 0;
        QTemporaryDir folder;
        QCOMPARE(PdfPageCount(PrintToPdf(folder)), 4);
        const std::vector<int64_t>& steps = recorder_.progress;
        QVERIFY2(steps.size() > 8, qPrintable(QString::number(steps.size())));  // 4 pages
        QCOMPARE(steps.back(), int64_t{0});
        QVERIFY(std::is_sorted(steps.begin(), steps.end() - 1));
        QVERIFY(steps.front() > 0);
        QCOMPARE(steps[steps.size() - 2], recorder_.maximum);
        QCOMPARE(recorder_.pumps, static_cast<int>(steps.size()) - 1);
    }

    // A long job shows its progress step by step in the main window's progress bar and leaves
    // the bar hidden and the window enabled (that the window's events run between the steps is
    // checked by progressMovesWithinEachPage).
    void printingShowsProgressInTheMainWindow() {
        tz::Workspace& work = main_->Work();
        work.Front = &main_->Front();
        OpenWith(Blocks(3000, 2000));
        Choose(2, 2, false, false);
        auto* bar = main_->findChild<QProgressBar*>("ProgBar");
        QVERIFY(bar);
        // Every step the bar shows while visible (how often the window's events run depends on
        // the machine's speed, so the steps are taken from the bar itself).
        QList<int> seen;
        const QMetaObject::Connection watcher =
            connect(bar, &QProgressBar::valueChanged, [&](int value) {
                if (bar->isVisible() && value > 0) seen << value;
            });
        QTemporaryDir folder;
        const QString pdf = PrintToPdf(folder);
        disconnect(watcher);
        work.Front = &recorder_;
        QCOMPARE(PdfPageCount(pdf), 4);
        QVERIFY2(seen.size() >= 2, qPrintable(QString::number(seen.size())));
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(seen.first() > 0);
        QVERIFY(seen.last() <= bar->maximum());
        QVERIFY(!bar->isVisible());
        QCOMPARE(bar->value(), 0);
        QVERIFY(main_->isEnabled());
    }

    // The print dialog's page range counts the poster's pages in print order; the progress bar
    // is left empty.
    void aPageRangePrintsThosePagesOnly() {
        OpenWith(Blocks(300, 200));
        Choose(2, 2, false, false);
        QTemporaryDir folder;
        const QList<QImage> pages = RasterisePages(PrintToPdf(folder, 2, 3));
        QCOMPARE(pages.size(), 2);
        const QColor expected[] = {kBlue, kGreen};  // pages 2 and 3 of red, blue, green, yellow
        for (int i = 0; i < 2; ++i) {
            const QRgb centre = pages[i].pixel(pages[i].width() / 2, pages[i].height() / 2);
            QVERIFY2(Near(centre, expected[i]),
                     qPrintable(QString("page %1: %2").arg(i + 2).arg(Describe(centre))));
        }
        QVERIFY(main_->isEnabled());
    }

    // Unequal page counts choose the page orientation: landscape exactly when there are more
    // pages down than across.
    void pageOrientationFollowsThePageCounts_data() {
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<bool>("windowPortrait");
        QTest::addColumn<bool>("landscapePages");
        QTest::newRow("3x2 portrait pages") << 3 << 2 << false << false;
        QTest::newRow("2x3 landscape pages") << 2 << 3 << true << true;
        QTest::newRow("2x2 keeps portrait") << 2 << 2 << true << false;
    }
    void pageOrientationFollowsThePageCounts() {
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(bool, windowPortrait);
        QFETCH(bool, landscapePages);
        OpenWith(Blocks(60, 40));
        Choose(across, down, windowPortrait, false);
        QTemporaryDir folder;
        const QList<QImage> pages = RasterisePages(PrintToPdf(folder));
        QCOMPARE(pages.size(), across * down);
        for (const QImage& page : pages)
            QCOMPARE(page.width() > page.height(), landscapePages);
    }

    void twentyByTwentyPagesGiveFourHundredPages() {
        OpenWith(Blocks(40, 40));
        Choose(20, 20, false, false);
        QTemporaryDir folder;
        const QString pdf = PrintToPdf(folder);
        QVERIFY(recorder_.warnings.empty());
        QCOMPARE(PdfPageCount(pdf), 400);
    }

    void cancelledDialogPrintsNothingAndClosesTheWindow() {
        OpenWith(Blocks(300, 200));
        QTemporaryDir folder;
        const QString pdf = folder.filePath("never.pdf");
        bool asked = false;
        main_->FileDialogs.Print = [&](QPrinter& printer, int) {
            asked = true;
            printer.setOutputFileName(pdf);
            return false;
        };
        QTest::mouseClick(Control<QPushButton>("OKBtn"), Qt::LeftButton);
        QVERIFY(asked);
        QVERIFY(printOptions_->isHidden());
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(recorder_.warnings.empty());
    }

    // A printer that cannot start the job is reported, not passed over in silence.
    void aFailedPrintJobIsReported() {
        OpenWith(Blocks(300, 200));
        QTemporaryDir folder;
        const QString pdf = folder.filePath("missing-folder/print.pdf");
        main_->FileDialogs.Print = [pdf](QPrinter& printer, int) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        QTest::mouseClick(Control<QPushButton>("OKBtn"), Qt::LeftButton);
        QVERIFY(printOptions_->isHidden());
        QCOMPARE(recorder_.warnings.size(), size_t{1});
        QVERIFY(recorder_.warnings.front().starts_with(
            tz::MessageText(tz::Message::PrintingFailed) + " "));
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void cancelHidesTheWindowAndOptionsStayForTheNextOpening() {
        OpenWith(Blocks(300, 200));
        Choose(3, 2, true, true);
        QTest::mouseClick(Control<QPushButton>("CancelBtn"), Qt::LeftButton);
        QVERIFY(printOptions_->isHidden());
        OpenWith(Blocks(300, 200));
        QCOMPARE(printOptions_->Options().PagesAcross, 3);
        QCOMPARE(printOptions_->Options().PagesDown, 2);
        QCOMPARE(printOptions_->Options().Orientation, tz::PageOrientation::Portrait);
        QCOMPARE(printOptions_->Options().Position, tz::Placement::Center);
    }
};

TZ_GUI_TEST_MAIN(PrintOptionsTest)
#include "tst_printoptions.moc"
