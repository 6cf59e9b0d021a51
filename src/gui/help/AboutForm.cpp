/*
 * Builds the about window: a fixed-size, always-on-top frame filled by a program-drawn picture,
 * with right-aligned version and address labels laid over it. AboutImage paints the picture
 * stretched to its rect and reports left clicks, which hide the window. The window watches the
 * address label through an event filter and opens the product page through the replaceable
 * OpenAddress. The constructor creates the widgets and FormCreate sizes them once; ShowAbout later
 * fills the texts, re-places the labels and resizes before showing.
 */
#include "gui/help/AboutForm.h"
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
    // The pixmap is scaled to the widget's whole rect, smoothly, so the widget's size decides its
    // aspect.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Other buttons, or an unset callback, do nothing.
        if (event->button() == Qt::LeftButton && OnClick) OnClick();
    }

  private:
    QPixmap picture_;
};

namespace {

QLabel* AboutLabel(QWidget* parent, const char* name, bool underlined) {
    auto* label = Named(new QLabel(parent), name);
    QFont font(QStringLiteral("Segoe UI"));
    // A scaled pixel size keeps the text in step with the picture, which is drawn at the same
    // scale.
    font.setPixelSize(ScaleSize(13));
    font.setUnderline(underlined);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A label whose right edge stands at the design position (right, top).
void PlaceRightAligned(QLabel* label, int right, int top) {
    // Sized to its text first so the width used is the text's; if ScaleSize(400) is 400 and the
    // text is 120 wide, the label's left edge lands at 280.
    label->adjustSize();
    label->move(ScaleSize(right) - label->width(), ScaleSize(top));
}

}  // namespace

TForm7::TForm7(FrontEnd& frontEnd, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      frontEnd_(frontEnd) {
    setObjectName("Form7");
    setWindowTitle("About Tessarin Zudi");
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    image1_ = new AboutImage(this);
    image1_->SetPicture(DrawAboutPicture(ScaleFactor()));
    image1_->OnClick = [this] { CloseForm(); };
    label3_ = AboutLabel(this, "Label3", false);
    label2_ = AboutLabel(this, "Label2", true);
    label2_->setCursor(Qt::PointingHandCursor);
    label2_->installEventFilter(this);
    OpenAddress = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    FormCreate();
}

void TForm7::FormCreate() {
    QPalette black = label2_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label2_->setPalette(black);
    label3_->setPalette(black);
    // Height comes from the scaled design height, and width from AboutClientWidth given that
    // height and the picture's size; the picture then covers the whole client area.
    const int height = ScaleSize(kAboutDesignHeight);
    const QSize picture = image1_->PictureSize();
    setFixedSize(AboutClientWidth(height, picture.width(), picture.height()), height);
    image1_->setGeometry(rect());
}

bool TForm7::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label2_ && event->type() == QEvent::MouseButtonRelease) Hyperlink();
    // Returns the base result, so the release still reaches the label.
    return QWidget::eventFilter(watched, event);
}

void TForm7::ShowAbout(const std::string& updateServer, const QWidget* mainWindow) {
    productPage_ = ProductPageAddress(updateServer);
    label2_->setText(FromUtf8(MakerAddressCaption(updateServer)));
    label3_->setText(FromUtf8(AboutVersionCaption()));
    // Done after the texts are set, since each label's width and so its left edge depends on its
    // text.
    PlaceLabels();
    const QSize picture = image1_->PictureSize();
    setFixedSize(AboutClientWidth(height(), picture.width(), picture.height()), height());
    image1_->setGeometry(rect());
    // Only a hidden window is centred; one already open keeps its place.
    if (!isVisible() && mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        move(main.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void TForm7::PlaceLabels() {
    PlaceRightAligned(label3_, 400, 73);
    PlaceRightAligned(label2_, 345, 92);
    label3_->raise();
    label2_->raise();
}

void TForm7::Hyperlink() {
    // Nothing happens without an address or opener; a failed open shows a warning that names the
    // address.
    if (productPage_.empty() || !OpenAddress) return;
    if (!OpenAddress(QUrl(FromUtf8(productPage_))))
        frontEnd_.ShowWarning(MessageText(Message::NothingOpens) + "\n" + productPage_);
}

void TForm7::CloseForm() {
    hide();
}

}  // namespace tz
