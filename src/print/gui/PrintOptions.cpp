/*
 * Sets the print options window's object name, title and starting size.
 */
#include "print/gui/PrintOptions.h"

namespace tz {

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form4");
    setWindowTitle("Print options");
    resize(480, 360);
}

}  // namespace tz
