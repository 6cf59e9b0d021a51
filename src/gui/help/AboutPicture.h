#pragma once

#include <QPixmap>

namespace tz {

// The about window's picture, drawn by the program: a small mosaic of coloured tiles beside the
// product name, at the design size (500 x 167) times `scale`.
QPixmap DrawAboutPicture(double scale);

}  // namespace tz
