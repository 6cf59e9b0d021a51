/*
 * Holds the scale factor in one atomic, 1.0 until set; every scaling multiplies and then rounds
 * halves to even.
 */
#include "base/ScaleSize.h"

#include <atomic>

#include "base/Rounding.h"

namespace tz {
namespace {
std::atomic<double> scaleFactor{1.0};
}  // namespace

void SetScaleFactor(double factor) {
    scaleFactor.store(factor);
}

double ScaleFactor() {
    return scaleFactor.load();
}

int ScaleSizeBy(double size, double factor) {
    // 7 x 1.5 = 10.5 gives 10.
    return Round(size * factor);
}

int ScaleSize(int size) {
    return ScaleSizeBy(size, ScaleFactor());
}

int ScaleSize(double size) {
    return ScaleSizeBy(size, ScaleFactor());
}

}  // namespace tz
