#pragma once

#include <QWidget>

namespace tz {

// The print options window: one page or a poster of pages.
class TForm4 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm4(QWidget* parent = nullptr);
};

}  // namespace tz
