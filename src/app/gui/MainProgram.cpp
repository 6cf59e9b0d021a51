/*
 * Sets the main window's title and starting size, and marks the Workspace as created.
 */
#include "app/gui/MainProgram.h"

namespace tz {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromStdString(work_.ProductTitle));
    resize(1013, 649);
    work_.Created = true;
}

}  // namespace tz
