/*
 * Builds the about window: a fixed-size, always-on-top frame filled by a program-drawn picture,
 * with the version and the maker's address as right-aligned labels over it. AboutImage paints the
 * picture stretched to its rect and reports left clicks, which hide the window. An event filter on
 * the address label opens the product page through the replaceable OpenAddress. FitToPicture sizes
 * window and picture both when built and in ShowAbout, which also fills and places the labels
 * before showing.
 */
#include "gui/help/AboutWindow.h"
#include "base/FrontEnd.h"
#include "lang/Texts.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/help/AboutPicture.h"
#include "help/AboutWindow.h"
#include "update/UpdateAddress.h"
#include "update/Version.h"

namespace tz {

// The picture, stretched over the whole window; a click on it is reported.
class AboutImage : public QWidget {
  public:
    explicit AboutImage(QWidget* parent) : QWidget(parent) {
        setObjectName("Image1");
        setCursor(Qt::PointingHandCursor);
    }
    QSize PictureSize() const { return picture_.size(); }
    void SetPicture(QPixmap picture) {
        picture_ = std::move(picture);
        update();
    }
    std::function<void()> OnClick;

  protected:
    // Scales the pixmap to the whole widget with smooth filtering, so the window's size, not the
    // pixmap's, decides what is shown.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Only a left press with a callback set is reported.
        if (event->button() == Qt::LeftButton && OnClick) OnClick();
    }

  private:
    QPixmap picture_;
};

namespace {

QLabel* AboutLabel(QWidget* parent, const char* name, bool underlined) {
    auto* label = Named(new QLabel(parent), name);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(ScaleSize(13));
    font.setUnderline(underlined);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A label whose right edge stands at the design position (right, top).
void PlaceRightAligned(QLabel* label, int right, int top) {
    label->adjustSize();
    // adjustSize first makes the width the text's own; if ScaleSize(345) is 345 and the text is
    // 150 wide, the left edge is 195.
    label->move(ScaleSize(right) - label->width(), ScaleSize(top));
}

}  // namespace

AboutWindow::AboutWindow(FrontEnd& frontEnd, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      frontEnd_(frontEnd) {
    setObjectName("Form7");
    setWindowTitle("About Tessarin Zudi");
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without auto-fill, the white window colour would not be painted behind the picture.
    setAutoFillBackground(true);

    picture_ = new AboutImage(this);
    picture_->SetPicture(DrawAboutPicture(ScaleFactor()));
    picture_->OnClick = [this] { hide(); };
    versionLabel_ = AboutLabel(this, "Label3", false);
    addressLabel_ = AboutLabel(this, "Label2", true);
    addressLabel_->setCursor(Qt::PointingHandCursor);
    addressLabel_->installEventFilter(this);
    OpenAddress = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    QPalette black = addressLabel_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    addressLabel_->setPalette(black);
    versionLabel_->setPalette(black);
    FitToPicture(ScaleSize(kAboutDesignHeight));
}

void AboutWindow::FitToPicture(int height) {
    const QSize picture = picture_->PictureSize();
    // Width follows from the given height and the picture's proportions through AboutClientWidth;
    // the picture is then stretched over the whole client area.
    setFixedSize(AboutClientWidth(height, picture.width(), picture.height()), height);
    picture_->setGeometry(rect());
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == addressLabel_ && event->type() == QEvent::MouseButtonRelease) OpenProductPage();
    // The base result is returned, so the release still reaches the label.
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::ShowAbout(const std::string& updateServer, const QWidget* mainWindow) {
    productPage_ = ProductPageAddress(updateServer);
    addressLabel_->setText(FromUtf8(MakerAddressCaption(updateServer)));
    versionLabel_->setText(FromUtf8(AboutVersionCaption()));
    // Done after the texts, because each label's left edge depends on its text width.
    PlaceLabels();
    FitToPicture(height());
    // Centred on the main window only when hidden; an open window stays put.
    if (!isVisible() && mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        move(main.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void AboutWindow::PlaceLabels() {
    PlaceRightAligned(versionLabel_, 400, 73);
    PlaceRightAligned(addressLabel_, 345, 92);
    // Raised above the picture, a sibling created before them.
    versionLabel_->raise();
    addressLabel_->raise();
}

void AboutWindow::OpenProductPage() {
    // An empty address or missing opener does nothing; a failed open warns with the address
    // appended.
    if (productPage_.empty() || !OpenAddress) return;
    if (!OpenAddress(QUrl(FromUtf8(productPage_))))
        frontEnd_.ShowWarning(MessageText(Message::NothingOpens) + "\n" + productPage_);
}

}  // namespace tz
