#pragma once

#include "base/PixelRect.h"

namespace tz {

// Page, preview and brick rectangles of a print.
using PrintRect = PixelRect;

}  // namespace tz
