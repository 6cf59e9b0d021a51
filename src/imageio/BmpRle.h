#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "base/Status.h"

namespace tz {

// A pixel that the compressed data passed over (by a jump, or by ending a row or the picture
// early): it has no palette index.
constexpr uint16_t kSkippedPixel = 0xFFFF;

// Expands the pixel data of a run-length compressed BMP (BI_RLE8 with 8 bits a pixel, BI_RLE4
// with 4) into palette indexes, calling `row(r, indexes)` for each of the `height` rows in the
// file's order (r = 0 first, the bottom row of a bottom-up file) with `width` entries. Runs that
// pass a row's end are cut there and jumps past the last row end the picture. Corrupt, after
// some rows were given, when the data ends before the last row and without the end-of-bitmap
// code.
Status ExpandBmpRle(std::span<const uint8_t> data, int bitsPerPixel, uint32_t width,
                    uint32_t height,
                    const std::function<void(uint32_t, std::span<const uint16_t>)>& row);

}  // namespace tz
