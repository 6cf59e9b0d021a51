#pragma once

#include "app/PixelRect.h"

namespace tz {

// Page, preview and brick rectangles of a print.
using PrintRect = PixelRect;

}  // namespace tz
