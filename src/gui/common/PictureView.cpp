/*
 * A widget that paints its background colour and a caller-owned picture scaled into a target
 * rectangle; each setter stores its value and requests a repaint.
 */
#include "gui/common/PictureView.h"

#include <QPainter>

#include "gui/common/PictureImage.h"

namespace tz {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rect first, so Qt need not erase the widget before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::SetBackground(const QColor& colour) {
    background_ = colour;
    update();
}

void PictureView::SetPicture(const Picture* picture, const QRect& target) {
    picture_ = picture;
    target_ = target;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    if (!picture_ || picture_->Empty() || target_.isEmpty()) return;
    // Linear interpolation, as the picture itself was made.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target_, PictureImage(*picture_));
}

}  // namespace tz
