/*
 * Starts the application: it builds the main window, applies the startup visual style through its
 * Workspace, creates the other windows, then shows the main window and runs the event loop.
 */
#include <QApplication>

#include "app/VisualStyle.h"
#include "app/gui/MainProgram.h"
#include "app/gui/VisualStyles.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tz::TForm1 mainWindow;
    tz::ApplyStartupStyle(mainWindow.Work(), tz::ActivateVisualStyle);
    QApplication::setApplicationName("Tessarin Zudi");
    mainWindow.CreateOtherWindows();
    mainWindow.show();
    return QApplication::exec();
}
