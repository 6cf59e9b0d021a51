#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>

#include "base/Picture.h"
#include "base/Status.h"
#include "imageio/ImageIO.h"

namespace tz {

// Asks ReadJpeg for the full size.
constexpr int kJpegFullSize = std::numeric_limits<int>::max();

// Decodes a JPEG file's bytes into a 24-bit `dest`, upright by its EXIF orientation. The decoder
// scales down by n/8 to the smallest size whose both sides stay at least `minSide` pixels (full
// size when no smaller one does). `stored` (when given) receives the upright size at full scale.
// A Huffman-coded file too short for the blocks its header claims (each takes a bit at least)
// is refused before any memory is taken. On failure `dest` is empty.
Status ReadJpeg(std::span<const uint8_t> bytes, Picture& dest, int minSide = kJpegFullSize,
                StoredSize* stored = nullptr);

// Encodes `picture` (24-bit, or 32-bit without its alpha) as a baseline JPEG into `file`, with
// `exifBlock` (if not empty) as an APP1 marker right after the start of the file. The rows are
// read from the picture as they are, without a copy.
Status WriteJpeg(const Picture& picture, std::FILE* file, int quality,
                 std::span<const uint8_t> exifBlock,
                 ChromaSampling chroma = ChromaSampling::Halved);

// As WriteJpeg without an EXIF block, for a picture made band by band: each strip the encoder
// takes is one band, so the file is the one WriteJpeg writes for the whole picture.
Status WriteJpegBands(const PictureBands& bands, std::FILE* file, int quality);

}  // namespace tz
