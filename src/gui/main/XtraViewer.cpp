#include "gui/main/XtraViewer.h"

#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tz {
namespace {
// One wheel notch (120 eighths of a degree) zooms by this factor; smooth wheels by a share of it.
constexpr double kNotchFactor = 1.25;
constexpr double kNotchDelta = 120.0;
}  // namespace

XtraViewer::XtraViewer(QWidget* parent) : ScrollingPictureView(parent) {}

void XtraViewer::SetScaleRange(double minimum, double maximum) {
    if (!(minimum > 0) || maximum < minimum) return;
    minimumScale_ = minimum;
    maximumScale_ = maximum;
}

void XtraViewer::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0 || picture_.Empty()) {
        event->ignore();
        return;
    }
    const double wanted = Scale() * std::pow(kNotchFactor, delta / kNotchDelta);
    const double scale = std::clamp(wanted, minimumScale_, maximumScale_);
    event->accept();
    if (scale == Scale()) return;
    SetScaleAt(scale, event->position());
    SetFit(ZoomFit::None);
    emit ScaleChanged(scale);
}

}  // namespace tz
