#pragma once

#include <QTemporaryDir>
#include <QtGlobal>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "gui/main/MainWindow.h"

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

// What a test does with the program's message boxes: a box must never block a test.
using MessageBoxHandler = std::function<void(bool warning, const std::string& text)>;

// Starts the program as main() does: main window, the other windows, shown and activated. Message
// boxes, the first start's "no library" box included, go to `boxes`; by default they are
// silenced. Null when the window never activates.
inline std::unique_ptr<tz::MainWindow> StartMainWindow(MessageBoxHandler boxes =
                                                           [](bool, const std::string&) {}) {
    auto window = std::make_unique<tz::MainWindow>();
    window->Front().MessageBoxes = std::move(boxes);
    window->CreateOtherWindows();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    if (!QTest::qWaitFor([&] { return window->Work().Activated; })) return nullptr;
    return window;
}
