/*
 * GUI tests for the help windows. They cover the information window opened from group caption
 * strips, the help mark, question buttons and menu items, as well as its size and screen placement
 * and how it filters markup in information texts. They also test the about window, the plain-text
 * labels of the update window, and where help documents are found. Most tests start the main
 * window and use its single InformationWindow child. PlainInformation renders an information
 * text's HTML to plain text, so shown and expected texts are compared without their markup.
 */
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>
#include <memory>

#include "GuiTestEnvironment.h"
#include "gui/help/AboutWindow.h"
#include "gui/help/HelpFiles.h"
#include "gui/help/InformationWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/toolbox/ToolboxWindow.h"
#include "gui/update/UpdateWindow.h"
#include "lang/Texts.h"

namespace {

// The text an information page shows: the information text without its markup.
QString PlainInformation(int n) {
    // setHtml followed by toPlainText drops the tags, and simplified collapses whitespace runs, so
    // line breaks in the markup do not affect the comparison.
    QTextDocument document;
    document.setHtml(QString::fromStdString(tz::InformationText(n)));
    return document.toPlainText().simplified();
}

void Press(QWidget* widget, QPoint at) {
    // Clicks at coordinates local to the widget.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void Hover(QWidget* widget, QPoint at) {
    // sendEvent delivers the move at once, with no button held, and gives both the local and the
    // global position.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

}  // namespace

class HelpWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void groupCaptionStripOpensTheGroupsInformation() {
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* informationWindow = window->findChild<tz::InformationWindow*>();
        auto* tipWeb = informationWindow->findChild<QTextBrowser*>("TipWeb");
        QVERIFY(tipWeb);
        // Pairs of group object name and information text number.
        const std::pair<const char*, int> groups[] = {
            {"PrepGroup", 1}, {"CreateGroup", 2}, {"EnhanceGroup", 3}};
        for (const auto& [name, text] : groups) {
            auto* group = window->findChild<QGroupBox*>(name);
            informationWindow->hide();
            // y 25 lies below the caption strip and y 5 inside it: the first press must not open
            // the window, and the second must.
            Press(group, QPoint(group->width() / 2, 25));  // below the caption strip
            QVERIFY2(!informationWindow->isVisible(), name);
            Press(group, QPoint(group->width() / 2, 5));
            QVERIFY2(informationWindow->isVisible(), name);
            QCOMPARE(informationWindow->windowTitle(), "Information on " + group->title());
            QCOMPARE(tipWeb->toPlainText().simplified(), PlainInformation(text));
            // The window opens 24 pixels right of and 24 below the group's top-left corner, in
            // global coordinates.
            QCOMPARE(informationWindow->pos(), group->mapToGlobal(QPoint(24, 24)));
        }
        // The last group's caption has a leading and a trailing space, so the title reads with two
        // spaces after "on".
        QCOMPARE(informationWindow->windowTitle(), QString("Information on  Enhancement "));

        // The toolbox's groups have their marks too: information texts 5 and 6.
        window->Toolbox()->show();
        // The toolbox has its own EnhanceGroup, so it is searched from the toolbox to avoid
        // finding the main window's group of the same name.
        const std::pair<const char*, int> toolboxGroups[] = {{"GeneralGroup", 5},
                                                             {"EnhanceGroup", 6}};
        for (const auto& [name, text] : toolboxGroups) {
            auto* group = window->Toolbox()->findChild<QGroupBox*>(name);
            informationWindow->hide();
            Press(group, QPoint(group->width() / 2, 5));
            QVERIFY2(informationWindow->isVisible(), name);
            QCOMPARE(tipWeb->toPlainText().simplified(), PlainInformation(text));
        }
    }

    void hostileInformationTextsShowAsTextAndLoadNothing() {
        // A real 4 x 4 red PNG is written, so any attempt to load it would succeed and show up as
        // a document resource.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString picture = dir.filePath("named.png");
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture));
        const QUrl pictureUrl = QUrl::fromLocalFile(picture);

        tz::InformationWindow informationWindow;
        auto* tipWeb = informationWindow.findChild<QTextBrowser*>("TipWeb");
        QVERIFY(tipWeb);
        // Twenty tables are opened in a row and never closed.
        QString nestedTables;
        for (int i = 0; i < 20; ++i)
            nestedTables += "<table><tr><td>";
        // An img tag naming the file, an inline style with a background url, and deep nesting:
        // each must show as literal text.
        const QString texts[] = {"<img src=\"" + picture + "\">",
                                 "<i style=\"background-image: url(" + picture + ")\">x</i>",
                                 nestedTables + "deep"};
        for (const QString& text : texts) {
            informationWindow.SetInformation(text.toStdString());
            // For the styled italic, the expected text is its opening tag as literal text followed
            // by x, with the closing tag not shown; the other two texts must appear exactly as
            // written.
            QCOMPARE(tipWeb->toPlainText().trimmed(),
                     text.startsWith("<i ") ? text.left(text.indexOf('>') + 1) + "x" : text);
            // resource returns an invalid QVariant when the document holds nothing for that URL.
            QVERIFY(
                !tipWeb->document()->resource(QTextDocument::ImageResource, pictureUrl).isValid());
        }
        // The allowed tags still make a list and italics.
        informationWindow.SetInformation("<ul><li><i>one</i></li></ul>");
        QCOMPARE(tipWeb->toPlainText().trimmed(), QString("one"));
        bool list = false;
        // Walks every block; a single block belonging to a QTextList proves the ul became a real
        // list.
        for (QTextBlock block = tipWeb->document()->begin(); block.isValid(); block = block.next())
            list = list || block.textList() != nullptr;
        QVERIFY(list);

        // Even markup that reached the view unfiltered names nothing the view would load.
        tipWeb->setHtml("<img src=\"" + picture + "\">");
        QVERIFY(!tipWeb->document()->resource(QTextDocument::ImageResource, pictureUrl).isValid());
    }

    void updateWindowShowsCaptionsAndPageValuesAsPlainText() {
        tz::UpdateWindow updateWindow;
        const QList<QLabel*> labels = updateWindow.findChildren<QLabel*>();
        // At least ten labels are expected, and each must report PlainText, so an img tag shows as
        // text instead of being loaded.
        QVERIFY(labels.size() >= 10);
        for (QLabel* label : labels) {
            label->setText("<img src=\"/dev/zero\">");
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        }
    }

    void informationWindowIsSizedToTheText() {
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* informationWindow = window->findChild<tz::InformationWindow*>();
        struct Case {
            int length;
            int width;
        };
        // Lengths 0 and 350 give 350 pixels, 351 gives 500, and 651 gives 650; even an empty text
        // gets the smallest width.
        for (const Case c : {Case{0, 350}, Case{350, 350}, Case{351, 500}, Case{651, 650}}) {
            informationWindow->SetInformation(std::string(c.length, 'a'));
            QCOMPARE(informationWindow->width(), c.width);
        }
        // The height is the page's (tst_windowfit checks every text).
        informationWindow->SetInformation(tz::InformationText(11));
        QVERIFY(
            informationWindow->findChild<QTextBrowser*>("TipWeb")->toHtml().contains("#fafafa"));
    }

    void handCursorShowsOverTheHelpMarkOnly() {
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* group = window->findChild<QGroupBox*>("CreateGroup");
        QVERIFY(group->findChild<QLabel*>("HelpMark"));
        // Points from (10,0) to (30,20), inclusive, give the hand cursor. One pixel beyond on the
        // right (31), the bottom (21) or the left (9) gives the arrow, which bounds the help
        // mark's area in the group.
        const std::pair<QPoint, Qt::CursorShape> cases[] = {
            {QPoint(20, 10), Qt::PointingHandCursor}, {QPoint(10, 0), Qt::PointingHandCursor},
            {QPoint(30, 20), Qt::PointingHandCursor}, {QPoint(31, 10), Qt::ArrowCursor},
            {QPoint(20, 21), Qt::ArrowCursor},        {QPoint(9, 10), Qt::ArrowCursor}};
        for (const auto& [at, shape] : cases) {
            Hover(group, at);
            QCOMPARE(group->cursor().shape(), shape);
        }
    }

    void questionItemOpensTheMainInformation() {
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* informationWindow = window->findChild<tz::InformationWindow*>();
        window->findChild<QAction*>("QuestionBtn")->trigger();
        QVERIFY(informationWindow->isVisible());
        QCOMPARE(informationWindow->windowTitle(), QString("Information on main interface"));
        QCOMPARE(informationWindow->findChild<QTextBrowser*>("TipWeb")->toPlainText().simplified(),
                 PlainInformation(11));
        // Where the item asks, but this screen is too narrow for 250 + 650 pixels: the window
        // keeps to its right edge.
        const QPoint wanted = window->pos() + QPoint(250, 60);
        const QRect area = window->screen()->availableGeometry();
        QVERIFY(wanted.x() + informationWindow->frameGeometry().width() > area.right() + 1);
        QCOMPARE(informationWindow->pos().y(), wanted.y());
        QCOMPARE(informationWindow->frameGeometry().right(), area.right());
    }

    void printGroupsOpenTheEmptyPage() {
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* informationWindow = window->findChild<tz::InformationWindow*>();
        QWidget printWindow;
        auto* group = new QGroupBox(" Orientation ", &printWindow);
        group->setObjectName("OrientationGroup");
        printWindow.move(400, 100);  // both places inside the 800 pixels of the screen
        printWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&printWindow));
        const QPoint origin = group->mapToGlobal(QPoint(0, 0));
        informationWindow->ShowForPrintGroup(group, 400,
                                             origin.x() + 24 + 400);  // fits: stays right
        QCOMPARE(informationWindow->width(), 350);
        QCOMPARE(informationWindow->windowTitle(), QString("Information on  Orientation "));
        // Print groups show an empty text.
        QCOMPARE(informationWindow->findChild<QTextBrowser*>("TipWeb")->toPlainText(), QString());
        QCOMPARE(informationWindow->pos(), origin + QPoint(24, 24));
        informationWindow->ShowForPrintGroup(group, 400,
                                             origin.x() + 24 + 399);  // too wide: moves left
        QCOMPARE(informationWindow->pos(), origin + QPoint(24 - 400, 24));
    }

    void bothColourMatchButtonsOpenAtTheSamePlace() {
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* informationWindow = window->findChild<tz::InformationWindow*>();
        QWidget tools;
        auto* button = new QWidget(&tools);
        // The button sits at (300, 40) with a size of 20 x 20 inside the tools window.
        button->setGeometry(300, 40, 20, 20);
        tools.move(500, 200);
        tools.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tools));
        informationWindow->ShowColourMatchTip(&tools, button, "QuestionBtn");
        QCOMPARE(informationWindow->windowTitle(), QString("Information on colour match"));
        QCOMPARE(informationWindow->findChild<QTextBrowser*>("TipWeb")->toPlainText().simplified(),
                 PlainInformation(7));
        const QPoint first = informationWindow->pos();
        // The frame ends at the button's left x, and its top is 40 pixels below the button's top,
        // both measured from tools.pos().
        QCOMPARE(first,
                 tools.pos() + QPoint(300 - informationWindow->frameGeometry().width(), 40 + 40));
        informationWindow->ShowColourMatchTip(&tools, button, "QuestionBtn2");
        // Only y is compared for the second button, because its x may change with a different text
        // width.
        QCOMPARE(informationWindow->pos().y(), first.y());
        // The second page's help is information text 12.
        QVERIFY(informationWindow->findChild<QTextBrowser*>("TipWeb")->toPlainText().startsWith(
            "Here you find the colours of the source picture and of the library"));
    }

    void aboutWindowShowsTheVersionAndHidesOnAClick() {
        auto window = StartMainWindow();
        QVERIFY(window);
        auto* aboutWindow = window->findChild<tz::AboutWindow*>();
        QUrl opened;
        // The recorder returns true, so the click counts as opened without launching anything.
        aboutWindow->OpenAddress = [&opened](const QUrl& address) {
            opened = address;
            return true;
        };
        window->findChild<QAction*>("Aboutus1")->trigger();
        QVERIFY(aboutWindow->isVisible());
        QCOMPARE(aboutWindow->windowTitle(), QString("About Tessarin Zudi"));
        // The window has a fixed size and no close button; a click on Image1 hides it, as the end
        // of the test checks.
        QCOMPARE(aboutWindow->size(), QSize(500, 167));
        QVERIFY(!(aboutWindow->windowFlags() & Qt::WindowCloseButtonHint));
        auto* version = aboutWindow->findChild<QLabel*>("Label3");
        QCOMPARE(version->text(), QString("v2.0 build 9 (64 bit)"));
        // The version label's last pixel is x 399, so right() + 1 is 400.
        QCOMPARE(version->geometry().right() + 1, 400);
        auto* link = aboutWindow->findChild<QLabel*>("Label2");
        QCOMPARE(link->text(), QString("www.qvr.example"));
        QVERIFY(link->font().underline());
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, QUrl("https://www.qvr.example/TessarinZudi/index.htm"));
        // Opening it again keeps it in place.
        aboutWindow->move(aboutWindow->pos() + QPoint(7, 5));
        const QPoint moved = aboutWindow->pos();
        window->findChild<QAction*>("Aboutus1")->trigger();
        // Reopening does not reset the position the window was moved to.
        QCOMPARE(aboutWindow->pos(), moved);
        QTest::mouseClick(aboutWindow->findChild<QWidget*>("Image1"), Qt::LeftButton);
        QVERIFY(!aboutWindow->isVisible());
    }

    // Without a program to open a document or page, the user is told which one could not be
    // opened instead of nothing happening.
    void linksWithoutAProgramToOpenThemAreReported() {
        std::vector<std::string> warnings;
        // Only messages flagged as warnings are collected.
        auto window = StartMainWindow([&warnings](bool warning, const std::string& text) {
            if (warning) warnings.push_back(text);
        });
        QVERIFY(window);
        QStringList asked;
        // Records each address asked for and reports failure, so both callers take their failure
        // path.
        const auto nothingOpens = [&asked](const QUrl& address) {
            asked << address.toString();
            return false;
        };
        window->OpenExternally = nothingOpens;
        window->findChild<QAction*>("PDFHelp1")->trigger();
        auto* aboutWindow = window->findChild<tz::AboutWindow*>();
        aboutWindow->OpenAddress = nothingOpens;
        window->findChild<QAction*>("Aboutus1")->trigger();
        QTest::mouseClick(aboutWindow->findChild<QLabel*>("Label2"), Qt::LeftButton);
        // The PDF menu item and the about link each asked once.
        QCOMPARE(asked.size(), 2);
        // Each warning is the NothingOpens message, a newline, and then the path or address that
        // could not be opened.
        const std::string text = tz::MessageText(tz::Message::NothingOpens) + "\n";
        QCOMPARE(warnings,
                 (std::vector<std::string>{
                     text + tz::HelpFileToOpen(window->Work().ProgramFolder, tz::HelpDocument::Pdf)
                                .toStdString(),
                     text + "https://www.qvr.example/TessarinZudi/index.htm"}));
    }

    void chmHelpOpensTheHtmlGuideWhereThereIsNoCompiledHelp() {
        QTemporaryDir folder;
        const std::string path = folder.path().toStdString();
        // In an empty folder, Pdf gives the .pdf path even though that file does not exist, and
        // Chm falls back to the .html guide. Once an empty .chm file exists, Chm returns it, so
        // the file's existence alone decides.
        QCOMPARE(tz::HelpFileToOpen(path, tz::HelpDocument::Pdf),
                 folder.path() + "/Tessarin Zudi Help.pdf");
        QCOMPARE(tz::HelpFileToOpen(path, tz::HelpDocument::Chm),
                 folder.path() + "/Tessarin Zudi Help.html");
        QFile chm(folder.path() + "/Tessarin Zudi Help.chm");
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.close();
        QCOMPARE(tz::HelpFileToOpen(path, tz::HelpDocument::Chm), chm.fileName());
    }

    void helpDocumentsAreBuiltBesideTheProgram() {
        // Looks for the help documents beside the test executable.
        const QString folder = QCoreApplication::applicationDirPath();
        QVERIFY(QFileInfo::exists(folder + "/Tessarin Zudi Help.html"));
        const QString pdf = folder + "/Tessarin Zudi Help.pdf";
        QVERIFY(QFileInfo::exists(pdf));
        QProcess pdfinfo;
        pdfinfo.start("pdfinfo", {pdf});
        // waitForFinished also returns false when the tool cannot start, and it waits at most 30
        // seconds.
        QVERIFY2(pdfinfo.waitForFinished(30000), "pdfinfo (poppler-utils) is needed");
        QCOMPARE(pdfinfo.exitCode(), 0);
        const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
        // MultilineOption makes ^ and $ match at each line of the tool's output. The captured page
        // count must be at least five.
        const QRegularExpressionMatch pages =
            QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption)
                .match(info);
        QVERIFY2(pages.hasMatch(), qPrintable(info));
        QVERIFY2(pages.captured(1).toInt() >= 5, qPrintable(info));
        QVERIFY2(info.contains("Tessarin Zudi Help"), qPrintable(info));
    }
};

TZ_GUI_TEST_MAIN(HelpWindowsTest)
#include "tst_helpwindows.moc"
