#pragma once

#include "base/Picture.h"

namespace tz {

// The five resampling filters the program uses.
enum class ResampleFilter {
    None,        // nearest source pixel, no filtering
    FastLinear,  // fast bilinear; when shrinking, each target pixel is the mean of its footprint
    Linear,      // linear (triangle) kernel stretched over the footprint when shrinking
    Bell,        // the Bell kernel
    Bicubic,     // cubic convolution
};

// Resamples `picture` in place to exactly newWidth x newHeight. Works on 24- and 32-bit pictures
// (all channels alike) and on all cores. Throws std::bad_alloc when memory cannot be had; the
// picture is then unchanged. A size of 0 in either direction empties the picture.
void ResamplePicture(Picture& picture, int newWidth, int newHeight, ResampleFilter filter);

// The same into another picture; `source` is unchanged. `dest` must not be `source`.
void ResampleInto(const Picture& source, Picture& dest, int newWidth, int newHeight,
                  ResampleFilter filter);

}  // namespace tz
