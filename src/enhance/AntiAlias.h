#pragma once

#include <string>

#include "base/FrontEnd.h"
#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// Smooths the seams of a picture: enlarges it by `factor` (2 in the program) with the fast
// linear filter, then shrinks that back to the exact original size with the bicubic filter.
// The enlarged copy, factor squared times the pixels, lives in a memory-mapped temporary file
// in `workFolder` (the system's temporary folder when empty) that is gone again when this
// returns, whatever the outcome; when no work file can be made there, in memory if the
// machine's available memory holds it. The progress bar of `frontEnd` runs 0..100 meanwhile;
// afterwards its range is the picture's height.
//
// On failure (factor below 1, a size too large, no work file, no memory) the picture is
// unchanged and the Status says why.
Status AntiAliasPicture(Picture& picture, int factor, const std::string& workFolder = {},
                        FrontEnd& frontEnd = SilentFrontEnd());

}  // namespace tz
