#include <QtTest>

#include "app/gui/MainProgram.h"

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheProductCaption() {
        tz::TForm1 window;
        window.show();
        QVERIFY(window.windowTitle().startsWith("Tessarin Zudi v2.0"));
        QVERIFY(window.Work().Created);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
