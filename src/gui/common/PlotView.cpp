#include "gui/common/PlotView.h"

#include <QPainter>

namespace tz {

QImage PictureToImage(const Picture& picture) {
    if (picture.Empty()) return {};
    const QImage::Format format =
        picture.Format() == PixelFormat::Bgra32 ? QImage::Format_ARGB32 : QImage::Format_BGR888;
    // The wrapper borrows the rows; copy() gives the image its own.
    return QImage(picture.Data(), picture.Width(), picture.Height(),
                  static_cast<qsizetype>(picture.RowBytes()), format)
        .copy();
}

PlotView::PlotView(const char* name, QSize size, Fit fit, QWidget* parent)
    : QWidget(parent), fit_(fit) {
    setObjectName(QString::fromLatin1(name));
    setFixedSize(size);
}

void PlotView::SetPicture(const Picture& plot) {
    image_ = PictureToImage(plot);
    update();
}

void PlotView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    if (fit_ == Fit::OwnSize) {
        painter.drawImage(QPoint(0, 0), image_);
        return;
    }
    QRect target(QPoint(0, 0), image_.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

}  // namespace tz
