#include <png.h>

#include <cstring>

#include "imageio/DecodeTarget.h"
#include "imageio/PngFile.h"

namespace tz {
namespace {

// libpng's simplified reader handles every variant, errors (no longjmp through our code) and
// compositing; it reads straight into the picture's rows.
struct PngImage {
    png_image image;
    PngImage() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    Status Failure() const { return Status::Error(ErrorKind::Corrupt, image.message); }
};

Status Decode(std::span<const uint8_t> bytes, Picture& dest) {
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        return png.Failure();
    }
    if (Status s = PrepareDecodeTarget(dest, png.image.width, png.image.height); !s) return s;
    png.image.format = PNG_FORMAT_BGR;
    // 16-bit files without gamma information hold sRGB values like 8-bit ones, not linear ones.
    png.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    const png_color white = {255, 255, 255};
    const auto stride = static_cast<png_int_32>(dest.RowBytes());
    if (!png_image_finish_read(&png.image, &white, dest.Data(), stride, nullptr)) {
        return png.Failure();
    }
    return Status::Ok();
}

}  // namespace

Status ReadPng(std::span<const uint8_t> bytes, Picture& dest) {
    Status s = Decode(bytes, dest);
    if (!s) dest.Clear();
    return s;
}

}  // namespace tz
