// The DC-only 1/8 decoder against libjpeg-turbo on the same bytes: whatever it decodes must
// match libjpeg-turbo's pixels exactly, and libjpeg-turbo must accept it too.

#include <cstring>

#include "FuzzSupport.h"
#include "libjpeg_eighth.h"

namespace {

// Keeps each run quick: pictures whose 1/8 size is larger are left out.
constexpr int64_t kMaxOutputPixels = int64_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    {
        const tz::testing::EighthReader reader(bytes);
        if (!reader.HeaderRead || reader.OutputPixels() > kMaxOutputPixels) return 0;
    }
    const tz::Picture fast = tz::testing::DcOnlyEighth(bytes);
    if (fast.Empty()) return 0;
    const tz::Picture reference = tz::testing::LibjpegEighth(bytes);
    tz::fuzz::Require(!reference.Empty(), "decoded a file libjpeg-turbo refuses");
    tz::fuzz::Require(reference.Width() == fast.Width() && reference.Height() == fast.Height(),
                      "a size other than libjpeg-turbo's");
    for (int y = 0; y < fast.Height(); ++y) {
        tz::fuzz::Require(std::memcmp(reference.Row(y), fast.Row(y), fast.RowBytes()) == 0,
                          "pixels other than libjpeg-turbo's");
    }
    return 0;
}
