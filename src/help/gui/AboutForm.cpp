/*
 * Creates the about window as a top-level 480 by 360 widget.
 */
#include "help/gui/AboutForm.h"

namespace tz {

TForm7::TForm7(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form7");
    setWindowTitle("About us");
    resize(480, 360);
}

}  // namespace tz
