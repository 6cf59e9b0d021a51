// Opening a picture file as the program does: the file has no known extension, so the format is
// chosen by its content, which reaches every decoder (JPEG with its EXIF orientation, PNG, BMP,
// GIF, TIFF, WebP). A JPEG is also opened with scaled decoding, as tile making does.

#include "DecodeChecks.h"

namespace {

constexpr int kTileMinSide = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tz::fuzz::InputFile input(data, size, ".picture");
    tz::Picture picture;
    const tz::Status status = tz::LoadPictureFile(input.Path(), picture);
    tz::fuzz::RequireDecodeResult(status, picture);
    if (!status) return 0;

    tz::Picture scaled;
    const tz::Status scaledStatus = tz::LoadPictureFileScaled(input.Path(), scaled, kTileMinSide);
    tz::fuzz::RequireDecodeResult(scaledStatus, scaled);
    tz::fuzz::Require(scaled.Width() <= picture.Width() && scaled.Height() <= picture.Height(),
                      "scaled decoding gave a larger picture");
    return 0;
}
