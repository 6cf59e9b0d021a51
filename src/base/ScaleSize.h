#pragma once

namespace tz {

// Sizes on screen are design sizes at 96 dots per inch times the window's scale factor (1.0 at 96
// dots per inch). The window sets the factor whenever the screen's pixel density changes; it is
// 1.0 until then.
void SetScaleFactor(double factor);
double ScaleFactor();

// size x factor, rounded (halves to even).
int ScaleSizeBy(double size, double factor);
// The same with the window's factor.
int ScaleSize(int size);
int ScaleSize(double size);

}  // namespace tz
