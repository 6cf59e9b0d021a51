#pragma once

#include <QMainWindow>

#include "app/Workspace.h"

namespace tz {

// The main window. It owns the Workspace and turns user actions into core calls.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    Workspace& Work() { return work_; }

private:
    Workspace work_;
};

}  // namespace tz
