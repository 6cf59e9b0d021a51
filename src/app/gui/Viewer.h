#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <array>

#include "app/Picture.h"
#include "app/Workspace.h"

namespace tz {

// The main viewer: shows the Workspace's SourcePicture with the MosaicLayer, GridLayer and
// OverlayLayer over it, scaled by nearest neighbour, with scroll bars, mouse dragging and a file
// drop target. Only the visible part is drawn; zoomed-out frames come from reduced copies, which
// PicturesChanged() drops whenever the pictures' pixels change.
class Viewer : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit Viewer(Workspace& work, QWidget* parent = nullptr);

    double Scale() const { return scale_; }
    // Sets the scale, keeping the picture point in the middle of the view where it was.
    void SetScale(double scale);
    // The pictures or layer bitmaps have new pixels or sizes.
    void PicturesChanged();
    void SetBackground(QColor colour);
    void ScrollBy(int dx, int dy);
    bool Dragging() const { return dragging_; }

  signals:
    void FilesDropped(const QStringList& files);

  protected:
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
        std::array<Picture, 3> Layers;
    };

    QSize ScaledSize() const;
    void UpdateScrollBars();
    const ReducedSet* ReducedFor(double scale);

    void ImageMouseDown(QMouseEvent* event);
    void ImageMouseMove(QMouseEvent* event);
    void ImageMouseUp(QMouseEvent* event);

    Workspace& work_;
    double scale_ = 0.25;
    QColor background_;
    QImage frame_;
    std::array<ReducedSet, 2> reduced_;  // factors 2 and 4
    bool dragging_ = false;
    QPoint lastMouse_;
};

}  // namespace tz
