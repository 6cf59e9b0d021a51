#pragma once

// What every picture reader promises about its result, checked after each fuzz run.

#include "FuzzSupport.h"
#include "base/Picture.h"
#include "base/Status.h"
#include "imageio/ImageIO.h"

namespace tz::fuzz {

inline void RequireDecodeResult(const Status& status, const Picture& picture) {
    if (!status) {
        Require(picture.Empty(), "a failed read left a picture behind");
        Require(!status.message().empty(), "a failed read gave no reason");
        return;
    }
    Require(!picture.Empty(), "a successful read gave no picture");
    Require(picture.Format() == PixelFormat::Bgr24, "a read picture is not 24-bit");
    Require(int64_t{picture.Width()} * picture.Height() <= kMaxDecodedPixels,
            "a read picture is larger than the pixel limit");
}

}  // namespace tz::fuzz
