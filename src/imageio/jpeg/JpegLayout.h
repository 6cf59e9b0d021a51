#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <span>

#include <jpeglib.h>

namespace tz {

// Where the parts of a sequential JPEG file lie, up to the data of its first scan.
struct JpegLayout {
    size_t Frame = 0;     // the start of the SOF0 or SOF1 segment (its 0xFF)
    size_t ScanData = 0;  // the first byte after the first SOS segment
};

// Walks the marker segments from the start marker to the first SOS segment. False when the
// bytes do not have that shape, or when no SOF0/SOF1 segment comes before the scan.
bool FindJpegLayout(std::span<const uint8_t> jpeg, JpegLayout& layout);

// Writes `height` into the frame segment found by FindJpegLayout.
void SetFrameHeight(std::span<uint8_t> jpeg, const JpegLayout& layout, unsigned height);

// The MCU rows of a scan with all of a picture's components: picture rows (full size) in one
// MCU row, and MCUs across.
struct McuRow {
    JDIMENSION Rows = 0;
    JDIMENSION Mcus = 0;
};

McuRow McuRowOf(const jpeg_decompress_struct& header);

}  // namespace tz
