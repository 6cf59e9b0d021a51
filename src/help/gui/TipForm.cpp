/*
 * Creates the information window as a top-level 480 by 360 widget.
 */
#include "help/gui/TipForm.h"

namespace tz {

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form5");
    setWindowTitle("Information");
    resize(480, 360);
}

}  // namespace tz
