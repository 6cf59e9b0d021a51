// The BMP decoder on arbitrary bytes.

#include "DecodeChecks.h"
#include "imageio/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tz::Picture picture;
    const tz::Status status = tz::ReadBmp({data, size}, picture);
    tz::fuzz::RequireDecodeResult(status, picture);
    return 0;
}
