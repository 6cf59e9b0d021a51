#pragma once

#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <span>
#include <vector>

#include <jpeglib.h>

namespace tz {

// The lower part of a JPEG picture as a JPEG file of its own, cut at a restart marker: the
// decoder starts every restart interval afresh, so the part's data decodes to the very
// coefficients the whole file gives those rows.
struct RestartPart {
    JDIMENSION FirstRow = 0;     // the part's first row in the whole picture, at full size
    std::vector<uint8_t> Bytes;  // the file's header for the part's height, then its data
};

// Cuts `jpeg`, whose header `header` has read, at the restart interval that starts nearest to
// `wantedRow` (full size), leaving at least two MCU rows below the cut. Only a sequential
// Huffman-coded picture in one scan with intervals of whole MCU rows can be cut; false
// otherwise, or when the markers are not where the header says they are. The part's restart
// markers are renumbered from 0, as a decoder expects them; it ends with the marker that ends
// the scan, without what the file holds after it.
bool CutAtRestart(std::span<const uint8_t> jpeg, const jpeg_decompress_struct& header,
                  JDIMENSION wantedRow, RestartPart& part);

}  // namespace tz
