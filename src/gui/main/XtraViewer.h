#pragma once

#include "base/Picture.h"
#include "gui/common/ScrollingPictureView.h"

namespace tz {

// The Xtra large viewer `ImgX`: one picture of its own (the source, then the finished mosaic,
// up to 250 megapixels), zoomed with the mouse wheel around the pointer, scrolled with the bars
// or by dragging.
class XtraViewer : public ScrollingPictureView {
    Q_OBJECT

  public:
    explicit XtraViewer(QWidget* parent = nullptr);

    // The Xtra large picture; after changing it call PicturesChanged().
    Picture& XtraPicture() { return picture_; }
    const Picture& XtraPicture() const { return picture_; }
    // The scales the wheel may reach (the zoom bar's range).
    void SetScaleRange(double minimum, double maximum);

  signals:
    // The wheel set a new scale.
    void ScaleChanged(double scale);

  protected:
    const Picture& BasePicture() const override { return picture_; }
    void wheelEvent(QWheelEvent* event) override;

  private:
    Picture picture_;
    double minimumScale_ = 0.25;
    double maximumScale_ = 2.0;
};

}  // namespace tz
