#pragma once

#include <QWidget>

namespace tz {

// The new-library window: builds a library from a folder of pictures.
class TForm2 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm2(QWidget* parent = nullptr);
};

}  // namespace tz
