#include <QApplication>

#include "app/gui/MainProgram.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessarin Zudi");
    tz::TForm1 mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
