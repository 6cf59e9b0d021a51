/*
 * Starts the application. It creates the main window, applies the startup visual style to its
 * workspace, sets the application name, creates the other windows, then shows the main window and
 * runs the event loop.
 */
#include <QApplication>

#include "gui/common/VisualStyles.h"
#include "gui/main/MainWindow.h"
#include "workspace/VisualStyle.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tz::MainWindow mainWindow;
    tz::ApplyStartupStyle(mainWindow.Work(), tz::ActivateVisualStyle);
    QApplication::setApplicationName("Tessarin Zudi");
    mainWindow.CreateOtherWindows();
    mainWindow.show();
    return QApplication::exec();
}
