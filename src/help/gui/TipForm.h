#pragma once

#include <QWidget>

namespace tz {

// The help and information window of the groups and pages.
class TForm5 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm5(QWidget* parent = nullptr);
};

}  // namespace tz
