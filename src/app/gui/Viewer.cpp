/*
 * Draws the source picture with its three layers into a frame the size of the viewport, and maps
 * scroll bars, zoom and mouse drags onto that frame. paintEvent fills a ViewerFrame with the
 * scale, the scaled size and the origin, picks each visible layer's bitmap, and hands all of them
 * to ComposeViewerFrame, which writes straight into the cached QImage. When the source has at
 * least four million pixels and the scale asks for a reduction, the bitmaps come from ReducedSet
 * copies that are made on first use and kept until PicturesChanged. Scroll bar values are in
 * scaled pixels, so SetScale and UpdateScrollBars keep them in step with scale_.
 */
#include "app/gui/Viewer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ViewerFrame.h"

namespace tz {
namespace {
// Below this size drawing from the picture itself is cheap enough at any zoom.
constexpr int64_t kReduceFromPixels = 4'000'000;
}  // namespace

Viewer::Viewer(Workspace& work, QWidget* parent)
    : QAbstractScrollArea(parent), work_(work), background_(palette().color(QPalette::Window)) {
    setAcceptDrops(true);
    // Drops arrive at the viewport widget, so it must accept them as well as the scroll area.
    viewport()->setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
}

QSize Viewer::ScaledSize() const {
    const Picture& base = work_.SourcePicture;
    return {ScaledExtent(base.Width(), scale_), ScaledExtent(base.Height(), scale_)};
}

void Viewer::UpdateScrollBars() {
    const QSize scaled = ScaledSize();
    const QSize view = viewport()->size();
    // The range is the part of the scaled picture that does not fit, for example 0 to 2000 for a
    // scaled width of 3000 in a view 1000 wide; a picture smaller than the view gives 0, and
    // paintEvent centres it instead.
    horizontalScrollBar()->setRange(0, std::max(0, scaled.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, scaled.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void Viewer::SetScale(double scale) {
    if (!(scale > 0)) return;
    const QSize view = viewport()->size();
    // The picture point at the view's centre is the offset plus half the view, divided by the old
    // scale; for example, value 400 in a view 800 wide at scale 0.5 gives x 1600, which at scale 1
    // becomes value 1200.
    const double centreX = (horizontalScrollBar()->value() + view.width() / 2.0) / scale_;
    const double centreY = (verticalScrollBar()->value() + view.height() / 2.0) / scale_;
    scale_ = scale;
    // The ranges are set before setValue, so that the new values are not clamped to the old
    // ranges.
    UpdateScrollBars();
    horizontalScrollBar()->setValue(
        static_cast<int>(std::lround(centreX * scale_ - view.width() / 2.0)));
    verticalScrollBar()->setValue(
        static_cast<int>(std::lround(centreY * scale_ - view.height() / 2.0)));
    viewport()->update();
}

void Viewer::PicturesChanged() {
    // Frees both reduced sets and marks them invalid; ReducedFor rebuilds one on its next use.
    for (ReducedSet& set : reduced_)
        set = ReducedSet{};
    UpdateScrollBars();
    viewport()->update();
}

void Viewer::SetBackground(QColor colour) {
    background_ = colour;
    viewport()->update();
}

void Viewer::ScrollBy(int dx, int dy) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

const Viewer::ReducedSet* Viewer::ReducedFor(double scale) {
    const int factor = ReductionFactor(scale);
    const Picture& base = work_.SourcePicture;
    // At full size, or for a picture small enough to draw directly, no copies are made.
    if (factor == 1 || static_cast<int64_t>(base.Width()) * base.Height() < kReduceFromPixels)
        return nullptr;
    // Factor 2 uses slot 0, and every other factor uses slot 1.
    ReducedSet& set = reduced_[factor == 2 ? 0 : 1];
    if (!set.Valid) {
        const ViewerLayer* layers[] = {&work_.MosaicLayer, &work_.GridLayer, &work_.OverlayLayer};
        // ReducedCopy may throw bad_alloc; Valid is set only after all four copies exist, so a
        // failure leaves the set to be rebuilt.
        set.Base = ReducedCopy(base, factor);
        for (size_t i = 0; i < set.Layers.size(); ++i)
            set.Layers[i] = ReducedCopy(layers[i]->Bitmap, factor);
        set.Valid = true;
    }
    return &set;
}

void Viewer::paintEvent(QPaintEvent*) {
    const QSize view = viewport()->size();
    if (view.isEmpty()) return;
    // The frame image is remade only when the viewport size changes; otherwise its memory is
    // reused.
    if (frame_.size() != view) frame_ = QImage(view, QImage::Format_RGB32);

    const QSize scaled = ScaledSize();
    ViewerFrame frame;
    frame.Scale = scale_;
    frame.ScaledWidth = scaled.width();
    frame.ScaledHeight = scaled.height();
    frame.Width = view.width();
    frame.Height = view.height();
    // A scaled picture narrower than the view gets a negative origin, which centres it: a scaled
    // width of 600 in a view 1000 wide gives an origin of -200.
    frame.OriginX = scaled.width() < view.width() ? -(view.width() - scaled.width()) / 2
                                                  : horizontalScrollBar()->value();
    frame.OriginY = scaled.height() < view.height() ? -(view.height() - scaled.height()) / 2
                                                    : verticalScrollBar()->value();
    frame.Background = background_.rgb();

    const ViewerLayer* layers[] = {&work_.MosaicLayer, &work_.GridLayer, &work_.OverlayLayer};
    std::vector<FrameLayer> visible;
    const Picture* base = &work_.SourcePicture;
    try {
        const ReducedSet* reduced = ReducedFor(scale_);
        for (size_t i = 0; i < 3; ++i) {
            if (!layers[i]->Visible) continue;
            const Picture* bitmap = reduced ? &reduced->Layers[i] : &layers[i]->Bitmap;
            visible.push_back({bitmap, layers[i]->Blended, layers[i]->MasterAlpha});
        }
        if (reduced) base = &reduced->Base;
    } catch (const std::bad_alloc&) {
        // No memory for reduced copies: draw from the pictures themselves.
        PicturesChanged();
        visible = VisibleLayers(layers);
    }
    // bytesPerLine()/4 is the row stride in 32-bit pixels, since Format_RGB32 stores one uint32_t
    // per pixel.
    ComposeViewerFrame(*base, visible, frame, reinterpret_cast<uint32_t*>(frame_.bits()),
                       frame_.bytesPerLine() / 4);
    QPainter painter(viewport());
    painter.drawImage(0, 0, frame_);
}

void Viewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void Viewer::scrollContentsBy(int, int) {
    // The scroll bar values are read at paint time, so a repaint is all that scrolling needs.
    viewport()->update();
}

void Viewer::ImageMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        viewport()->releaseMouse();
        return;
    }
    lastMouse_ = event->position().toPoint();
    dragging_ = true;
    viewport()->setCursor(Qt::SizeAllCursor);
}

void Viewer::ImageMouseMove(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint now = event->position().toPoint();
    // The offset grows by the old position minus the new one, so dragging right scrolls toward the
    // left.
    ScrollBy(lastMouse_.x() - now.x(), lastMouse_.y() - now.y());
    lastMouse_ = now;
    viewport()->update();
}

void Viewer::ImageMouseUp(QMouseEvent* event) {
    // Only the left button ends a drag, matching the button that ImageMouseDown starts it with.
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    viewport()->unsetCursor();
}

void Viewer::mousePressEvent(QMouseEvent* event) {
    ImageMouseDown(event);
}
void Viewer::mouseMoveEvent(QMouseEvent* event) {
    ImageMouseMove(event);
}
void Viewer::mouseReleaseEvent(QMouseEvent* event) {
    ImageMouseUp(event);
}

void Viewer::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Viewer::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Viewer::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        files << url.toLocalFile();
    // A drop without any URLs is left unaccepted.
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    emit FilesDropped(files);
}

}  // namespace tz
