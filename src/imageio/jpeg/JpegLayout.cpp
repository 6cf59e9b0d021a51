/*
 * Walks marker segments to find the frame header and the scan data, patches the frame height in
 * place, and works out the MCU grid of a scan.
 */
#include "imageio/jpeg/JpegLayout.h"

namespace tz {
namespace {

constexpr uint8_t kSof0 = 0xC0, kSof1 = 0xC1, kSos = 0xDA;
constexpr size_t kFrameHeightAt = 5;  // after the marker, the length and the sample precision

}  // namespace

bool FindJpegLayout(std::span<const uint8_t> jpeg, JpegLayout& layout) {
    layout = {};
    bool frame = false;
    if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return false;
    for (size_t at = 2; at + 4 <= jpeg.size();) {
        if (jpeg[at] != 0xFF) return false;
        const uint8_t marker = jpeg[at + 1];
        // The big-endian length counts its own two bytes but not the marker, hence the step of 2 +
        // length.
        const size_t length = size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
        if (length < 2) return false;
        if (marker == kSof0 || marker == kSof1) {
            // Eight bytes reach the height at offsets 5 and 6 that SetFrameHeight writes.
            if (length < 8) return false;
            layout.Frame = at;
            frame = true;
        }
        at += 2 + length;
        if (marker == kSos) {
            layout.ScanData = at;
            // The check keeps the whole scan header within the bytes.
            return frame && at <= jpeg.size();
        }
    }
    return false;
}

void SetFrameHeight(std::span<uint8_t> jpeg, const JpegLayout& layout, unsigned height) {
    jpeg[layout.Frame + kFrameHeightAt] = static_cast<uint8_t>(height >> 8);
    jpeg[layout.Frame + kFrameHeightAt + 1] = static_cast<uint8_t>(height & 0xFF);
}

McuRow McuRowOf(const jpeg_decompress_struct& header) {
    const JDIMENSION maxH = static_cast<JDIMENSION>(header.max_h_samp_factor);
    const JDIMENSION maxV = static_cast<JDIMENSION>(header.max_v_samp_factor);
    // Grey with 2x2 factors: 8 rows per MCU, and a width of 100 gives (200 + 15) / 16 = 13 MCUs.
    if (header.num_components == 1) {  // one component: an MCU is one block of it
        const jpeg_component_info& only = header.comp_info[0];
        const JDIMENSION h = static_cast<JDIMENSION>(only.h_samp_factor);
        const JDIMENSION v = static_cast<JDIMENSION>(only.v_samp_factor);
        return {DCTSIZE * maxV / v,
                (header.image_width * h + maxH * DCTSIZE - 1) / (maxH * DCTSIZE)};
    }
    // 4:2:0 at width 100 gives 16 rows and (100 + 15) / 16 = 7 MCUs.
    return {DCTSIZE * maxV, (header.image_width + maxH * DCTSIZE - 1) / (maxH * DCTSIZE)};
}

}  // namespace tz
