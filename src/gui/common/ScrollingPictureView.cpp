/*
 * Subclasses supply the base picture and its layers. This class keeps the scale and scroll
 * position, composes each frame of the visible area into a view-sized image and paints it. Scroll
 * bar ranges follow the scaled size, and scale changes keep a chosen picture point fixed. Reduced
 * copies for the two factors are built on first need and reset by PicturesChanged.
 */
#include "gui/common/ScrollingPictureView.h"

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

#include "viewer/ViewerFrame.h"

namespace tz {
namespace {
// Below this size drawing from the picture itself is cheap enough at any zoom.
constexpr int64_t kReduceFromPixels = 4'000'000;
}  // namespace

ScrollingPictureView::ScrollingPictureView(QWidget* parent)
    : QAbstractScrollArea(parent), background_(palette().color(QPalette::Window)) {
    setAcceptDrops(true);
    // The viewport is the child under the pointer, so it accepts drops as well as the scroll area.
    viewport()->setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
}

QSize ScrollingPictureView::ScaledSize() const {
    const Picture& base = BasePicture();
    return {ScaledExtent(base.Width(), scale_), ScaledExtent(base.Height(), scale_)};
}

void ScrollingPictureView::UpdateScrollBars() {
    const QSize scaled = ScaledSize();
    const QSize view = viewport()->size();
    // The range is how far the scaled picture overhangs the view, and it is zero when the picture
    // fits.
    horizontalScrollBar()->setRange(0, std::max(0, scaled.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, scaled.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void ScrollingPictureView::SetScale(double scale) {
    const QSize view = viewport()->size();
    SetScaleAt(scale, QPointF(view.width() / 2.0, view.height() / 2.0));
}

void ScrollingPictureView::SetScaleAt(double scale, QPointF viewPoint) {
    // The negated test rejects NaN as well as zero and negative scales.
    if (!(scale > 0)) return;
    // This is the picture point under viewPoint, in unscaled picture units: with the scroll at
    // 100, the point at 200 and scale 0.5, it is 600.
    const double pictureX = (horizontalScrollBar()->value() + viewPoint.x()) / scale_;
    const double pictureY = (verticalScrollBar()->value() + viewPoint.y()) / scale_;
    scale_ = scale;
    // The ranges must fit the new scale first, or setValue would clamp the new position to the old
    // range. Continuing the example, scale 1 moves the scroll to 600 - 200 = 400.
    UpdateScrollBars();
    horizontalScrollBar()->setValue(
        static_cast<int>(std::lround(pictureX * scale_ - viewPoint.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(pictureY * scale_ - viewPoint.y())));
    viewport()->update();
}

void ScrollingPictureView::PicturesChanged() {
    for (ReducedSet& set : reduced_)
        set = ReducedSet{};
    UpdateScrollBars();
    viewport()->update();
}

void ScrollingPictureView::SetReducedCopies(bool allowed) {
    reducing_ = allowed;
    PicturesChanged();
}

void ScrollingPictureView::SetBackground(QColor colour) {
    background_ = colour;
    viewport()->update();
}

void ScrollingPictureView::ScrollBy(int dx, int dy) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

const ScrollingPictureView::ReducedSet* ScrollingPictureView::ReducedFor(double scale) {
    const int factor = ReductionFactor(scale);
    const Picture& base = BasePicture();
    if (!reducing_ || factor == 1 ||
        static_cast<int64_t>(base.Width()) * base.Height() < kReduceFromPixels) {
        return nullptr;
    }
    // Factor 2 uses the first slot and any other factor the second.
    ReducedSet& set = reduced_[factor == 2 ? 0 : 1];
    // A set is built once and reused until PicturesChanged or SetReducedCopies resets it. Its
    // layer copies follow Layers() order, and paintEvent relies on that by index.
    if (!set.Valid) {
        set.Base = ReducedCopy(base, factor);
        set.Layers.clear();
        for (const ViewerLayer* layer : Layers())
            set.Layers.push_back(ReducedCopy(layer->Bitmap, factor));
        set.Valid = true;
    }
    return &set;
}

void ScrollingPictureView::paintEvent(QPaintEvent*) {
    const QSize view = viewport()->size();
    if (view.isEmpty()) return;
    // The frame image is reallocated only when the viewport size changes.
    if (frame_.size() != view) frame_ = QImage(view, QImage::Format_RGB32);

    const QSize scaled = ScaledSize();
    ViewerFrame frame;
    frame.Scale = scale_;
    frame.ScaledWidth = scaled.width();
    frame.ScaledHeight = scaled.height();
    frame.Width = view.width();
    frame.Height = view.height();
    // A picture narrower than the view is centred with a negative origin: scaled 600 in a view of
    // 800 gives -100. Otherwise the scroll position is the origin.
    frame.OriginX = scaled.width() < view.width() ? -(view.width() - scaled.width()) / 2
                                                  : horizontalScrollBar()->value();
    frame.OriginY = scaled.height() < view.height() ? -(view.height() - scaled.height()) / 2
                                                    : verticalScrollBar()->value();
    frame.Background = background_.rgb();

    const std::vector<const ViewerLayer*> layers = Layers();
    std::vector<FrameLayer> visible;
    const Picture* base = &BasePicture();
    try {
        const ReducedSet* reduced = ReducedFor(scale_);
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i]->Visible) continue;
            const Picture* bitmap = reduced ? &reduced->Layers[i] : &layers[i]->Bitmap;
            visible.push_back({bitmap, layers[i]->Blended, layers[i]->MasterAlpha});
        }
        // base switches only once all layers are gathered, so a failure midway leaves the original
        // picture in use.
        if (reduced) base = &reduced->Base;
    } catch (const std::bad_alloc&) {
        // No memory for reduced copies: draw from the pictures themselves.
        PicturesChanged();
        visible = VisibleLayers(layers);
    }
    // bytesPerLine / 4 gives the row stride in 32-bit pixels.
    ComposeViewerFrame(*base, visible, frame, reinterpret_cast<uint32_t*>(frame_.bits()),
                       frame_.bytesPerLine() / 4);
    QPainter painter(viewport());
    painter.drawImage(0, 0, frame_);
}

void ScrollingPictureView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    emit ViewportResized();
}

void ScrollingPictureView::scrollContentsBy(int, int) {
    // Every frame is composed from the scroll bar values, so scrolling repaints the viewport
    // rather than moving pixels.
    viewport()->update();
}

void ScrollingPictureView::ImageMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Any other button releases a mouse grab and starts no drag.
        viewport()->releaseMouse();
        return;
    }
    lastMouse_ = event->position().toPoint();
    dragging_ = true;
    viewport()->setCursor(Qt::SizeAllCursor);
}

void ScrollingPictureView::ImageMouseMove(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint now = event->position().toPoint();
    // Scrolling by the opposite of the mouse motion makes the picture follow the pointer.
    ScrollBy(lastMouse_.x() - now.x(), lastMouse_.y() - now.y());
    lastMouse_ = now;
    viewport()->update();
}

void ScrollingPictureView::ImageMouseUp(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    viewport()->unsetCursor();
}

void ScrollingPictureView::mousePressEvent(QMouseEvent* event) {
    ImageMouseDown(event);
}
void ScrollingPictureView::mouseMoveEvent(QMouseEvent* event) {
    ImageMouseMove(event);
}
void ScrollingPictureView::mouseReleaseEvent(QMouseEvent* event) {
    ImageMouseUp(event);
}

void ScrollingPictureView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ScrollingPictureView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ScrollingPictureView::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        files << url.toLocalFile();
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    emit FilesDropped(files);
}

}  // namespace tz
