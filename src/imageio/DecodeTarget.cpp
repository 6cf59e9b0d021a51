#include "imageio/DecodeTarget.h"

#include <new>
#include <string>

#include "imageio/ImageIO.h"

namespace tz {

constexpr uint64_t kMaxSide = 65535;

// Fuzzing builds set a small limit: a header that claims a huge picture is then refused at once
// instead of taking gigabytes on every run, which would slow the fuzzer to a crawl.
#ifdef TZ_FUZZ_MAX_DECODED_PIXELS
constexpr uint64_t kPixelLimit = TZ_FUZZ_MAX_DECODED_PIXELS;
#else
constexpr uint64_t kPixelLimit = kMaxDecodedPixels;
#endif

Status CheckDecodeSize(uint64_t width, uint64_t height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width == 0 || height == 0) return Status::Error(ErrorKind::Corrupt, "picture size " + size);
    if (width > kMaxSide || height > kMaxSide || width * height > kPixelLimit) {
        return Status::Error(ErrorKind::TooLarge, "picture of " + size + " pixels is too large");
    }
    return Status::Ok();
}

Status PrepareDecodeTarget(Picture& dest, uint64_t width, uint64_t height, PixelFormat format) {
    dest.Clear();
    if (Status s = CheckDecodeSize(width, height); !s) return s;
    try {
        dest.SetSize(static_cast<int>(width), static_cast<int>(height), format);
    } catch (const std::bad_alloc&) {
        dest.Clear();
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory for a picture of " +
                                                         std::to_string(width) + " x " +
                                                         std::to_string(height) + " pixels");
    }
    return Status::Ok();
}

}  // namespace tz
