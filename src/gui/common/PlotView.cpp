/*
 * Holds its own copy of a plot and paints it either unscaled at the top-left or scaled to fit and
 * centred.
 */
#include "gui/common/PlotView.h"

#include <QPainter>

#include "gui/common/PictureImage.h"

namespace tz {

PlotView::PlotView(const char* name, QSize size, Fit fit, QWidget* parent)
    : QWidget(parent), fit_(fit) {
    setObjectName(QString::fromLatin1(name));
    setFixedSize(size);
}

void PlotView::SetPicture(const Picture& plot) {
    // The view borrows the plot's rows; copy() gives the image its own.
    image_ = PictureImage(plot).copy();
    update();
}

void PlotView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    if (fit_ == Fit::OwnSize) {
        painter.drawImage(QPoint(0, 0), image_);
        return;
    }
    // Scaling keeps the aspect ratio: a 200 x 100 plot in a 150 x 150 view becomes 150 x 75, then
    // is centred vertically.
    QRect target(QPoint(0, 0), image_.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

}  // namespace tz
