#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Points the user folders at a temporary folder for the whole test run, before the application
// object exists, and removes it afterwards.
class GuiTestEnvironment {
  public:
    GuiTestEnvironment() {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QString Home() const { return home_.path(); }

  private:
    QTemporaryDir home_;
};

// A main() that prepares the environment first.
#define TZ_GUI_TEST_MAIN(TestClass)             \
    int main(int argc, char** argv) {           \
        GuiTestEnvironment environment;         \
        QApplication app(argc, argv);           \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
