#pragma once

#include <QImage>
#include <QWidget>

#include "base/Picture.h"

namespace tz {

// Shows a colour plot in a control of fixed size, either stretched with its proportions kept
// (the hue plots, a pixel larger than their control) or at its own size (the YCbCr plots).
class PlotView : public QWidget {
    Q_OBJECT

  public:
    enum class Fit { KeepProportions, OwnSize };
    PlotView(const char* name, QSize size, Fit fit, QWidget* parent = nullptr);

    // Takes a copy of the plot; an empty picture clears the view.
    void SetPicture(const Picture& plot);
    const QImage& Image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Fit fit_;
    QImage image_;
};

}  // namespace tz
