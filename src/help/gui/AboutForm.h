#pragma once

#include <QWidget>

namespace tz {

// The about window.
class TForm7 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm7(QWidget* parent = nullptr);
};

}  // namespace tz
