#include "gui/help/InformationWindow.h"

#include <QGroupBox>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "help/InformationPage.h"

namespace tz {
namespace {

QPoint ClientOrigin(const QWidget* widget) {
    return widget->mapToGlobal(QPoint(0, 0));
}

// The page's document loads nothing its markup names (pictures, style sheets): the texts come
// from language files, and a name such as /dev/zero or a FIFO would hang the window.
class DocumentWithoutResources : public QTextDocument {
  public:
    using QTextDocument::QTextDocument;

  protected:
    QVariant loadResource(int /*type*/, const QUrl& /*name*/) override { return {}; }
};

}  // namespace

InformationWindow::InformationWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("Form5");
    setWindowTitle("Help and Information");
    QFont font(kInformationFontFamily);
    font.setPixelSize(ScaleSize(kInformationFontHeight));
    setFont(font);

    page_ = new QTextBrowser(this);
    page_->setObjectName("TipWeb");
    page_->setDocument(new DocumentWithoutResources(page_));
    page_->setFrameShape(QFrame::NoFrame);
    page_->setMinimumSize(1, 1);  // a short page makes a low window
    page_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
}

void InformationWindow::SetInformation(const std::string& info) {
    page_->setHtml(FromUtf8(BuildInformationPage(info, ScaleFactor())));
    // The page laid out at the window's width gives the height: the whole text and no empty band
    // below it. Open keeps the window inside the screen; what does not fit then scrolls.
    const int width = InformationWindowWidth(info, ScaleFactor());
    QTextDocument* document = page_->document();
    document->setTextWidth(width);
    pageHeight_ = static_cast<int>(std::ceil(document->size().height()));
    // No scroll bar while the page fits: one left over from a longer page would narrow it and
    // make it longer than the window.
    page_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resize(width, pageHeight_);
}

void InformationWindow::Open(const std::string& info, const std::string& caption,
                             const std::function<WindowPosition()>& position) {
    setWindowTitle(FromUtf8(caption));
    SetInformation(info);
    show();
    raise();
    const WindowPosition at = position();
    PlaceInsideScreen(this, QPoint(at.Left, at.Top));
    // A window the screen cut short scrolls its page.
    if (height() < pageHeight_) page_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void InformationWindow::ShowForGroup(HelpWindow window, const QGroupBox* group) {
    const std::string info = ShowInformation(window, group->objectName().toStdString());
    Open(info, GroupInformationCaption(group->title().toStdString()), [group] {
        const QPoint origin = ClientOrigin(group);
        return GroupInformationPosition(origin.x(), origin.y(), ScaleFactor());
    });
}

void InformationWindow::ShowForPrintGroup(const QGroupBox* group, int printWindowWidth,
                                          int mainWindowWidth) {
    const std::string info =
        ShowInformation(HelpWindow::PrintOptions, group->objectName().toStdString());
    Open(info, GroupInformationCaption(group->title().toStdString()), [=] {
        const QPoint origin = ClientOrigin(group);
        return PrintGroupInformationPosition(origin.x(), origin.y(), printWindowWidth,
                                             mainWindowWidth, ScaleFactor());
    });
}

void InformationWindow::ShowQuestionTip(const QWidget* mainWindow) {
    Open(ShowInformation(HelpWindow::Main, "QuestionBtn"), MainInformationCaption(), [mainWindow] {
        return MainQuestionPosition(mainWindow->x(), mainWindow->y(), ScaleFactor());
    });
}

void InformationWindow::ShowColourMatchTip(const QWidget* toolsWindow, const QWidget* questionBtn,
                                           const char* control) {
    Open(ShowInformation(HelpWindow::Tools, control), ToolsInformationCaption(), [=, this] {
        const QPoint button = questionBtn->mapTo(toolsWindow, QPoint(0, 0));
        return ToolsQuestionPosition(toolsWindow->x(), toolsWindow->y(), button.x(), button.y(),
                                     frameGeometry().width(), ScaleFactor());
    });
}

}  // namespace tz
