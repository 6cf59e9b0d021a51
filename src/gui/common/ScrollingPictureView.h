#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QStringList>
#include <vector>

#include "base/Picture.h"
#include "viewer/ViewZoom.h"
#include "workspace/Workspace.h"

namespace tz {

// A scrolling view of one 24-bit picture with layers drawn over it, scaled by nearest neighbour,
// with scroll bars, left-button dragging and a file drop target. Only the visible part is drawn;
// zoomed-out frames of large pictures come from reduced copies, which PicturesChanged() drops
// whenever the pictures' pixels or sizes change.
class ScrollingPictureView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit ScrollingPictureView(QWidget* parent = nullptr);

    double Scale() const { return scale_; }
    // Sets the scale, keeping the picture point in the middle of the view where it was.
    void SetScale(double scale);
    // Sets the scale, keeping the picture point under `viewPoint` (viewport pixels) there.
    void SetScaleAt(double scale, QPointF viewPoint);
    // What the scale follows when the view gets a new size (ViewportResized); the owner keeps it
    // and makes the fit.
    ZoomFit Fit() const { return fit_; }
    void SetFit(ZoomFit fit) { fit_ = fit; }
    // The pictures or layer bitmaps have new pixels or sizes.
    void PicturesChanged();
    // While the pictures are being rewritten, frames are drawn from them directly: no reduced
    // copy is made (its memory is needed elsewhere) or shown stale. Turning it back on also
    // drops the old copies.
    void SetReducedCopies(bool allowed);
    void SetBackground(QColor colour);
    void ScrollBy(int dx, int dy);
    bool Dragging() const { return dragging_; }

  signals:
    void FilesDropped(const QStringList& files);
    // The view has a new size: a fitted scale is due again.
    void ViewportResized();

  protected:
    // The picture shown, 24-bit.
    virtual const Picture& BasePicture() const = 0;
    // The layers drawn over it, in drawing order; each is stretched over the picture's area.
    virtual std::vector<const ViewerLayer*> Layers() const { return {}; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The picture and layer bitmaps reduced by one factor.
    struct ReducedSet {
        bool Valid = false;
        Picture Base;
        std::vector<Picture> Layers;
    };

    QSize ScaledSize() const;
    void UpdateScrollBars();
    const ReducedSet* ReducedFor(double scale);

    void ImageMouseDown(QMouseEvent* event);
    void ImageMouseMove(QMouseEvent* event);
    void ImageMouseUp(QMouseEvent* event);

    double scale_ = 0.25;
    ZoomFit fit_ = ZoomFit::None;
    QColor background_;
    QImage frame_;
    ReducedSet reduced_[2];  // factors 2 and 4
    bool reducing_ = true;
    bool dragging_ = false;
    QPoint lastMouse_;
};

}  // namespace tz
