/*
 * Creates the web update window as a top-level 480 by 360 widget.
 */
#include "help/gui/UpdateForm.h"

namespace tz {

TForm6::TForm6(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form6");
    setWindowTitle("Tessarin Zudi Web-Update");
    resize(480, 360);
}

}  // namespace tz
