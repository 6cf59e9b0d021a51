/*
 * Sets up the new-library window as a separate 480 x 360 top-level window.
 */
#include "library/gui/NewLibrary.h"

namespace tz {

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form2");
    setWindowTitle("New library");
    resize(480, 360);
}

}  // namespace tz
