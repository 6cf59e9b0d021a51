#pragma once

#include <QWidget>

namespace tz {

// The web update window.
class TForm6 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm6(QWidget* parent = nullptr);
};

}  // namespace tz
