#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

#include "base/Picture.h"

namespace tz {

// A view that fills itself with a background colour and draws one picture, scaled into a
// rectangle of the view. The print options window's preview and page outline are two of them.
class PictureView : public QWidget {
    Q_OBJECT

  public:
    explicit PictureView(QWidget* parent = nullptr);

    void SetBackground(const QColor& colour);
    // The picture (kept by the caller for as long as it is shown; nullptr shows none) and where
    // it goes, in view coordinates.
    void SetPicture(const Picture* picture, const QRect& target);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor background_;
    const Picture* picture_ = nullptr;
    QRect target_;
};

}  // namespace tz
