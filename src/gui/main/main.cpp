#include <QApplication>

#include "gui/common/VisualStyles.h"
#include "gui/main/MainProgram.h"
#include "workspace/VisualStyle.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tz::TForm1 mainWindow;
    tz::ApplyStartupStyle(mainWindow.Work(), tz::ActivateVisualStyle);
    QApplication::setApplicationName("Tessarin Zudi");
    mainWindow.CreateOtherWindows();
    mainWindow.show();
    return QApplication::exec();
}
