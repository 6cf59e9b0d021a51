#pragma once

#include <cstdint>
#include <span>

#include "base/Status.h"

namespace tz {

// An EXIF block is "Exif\0\0" followed by a TIFF structure in either byte order. This is a
// bounds-checked walk of that structure: no read ever leaves the block.

enum class ExifDirectory {
    Primary,  // IFD0, the picture's main directory
    Exif,     // the Exif sub-directory that IFD0 points to
};

constexpr uint16_t kExifTagOrientation = 0x0112;
constexpr uint16_t kExifTagExifPointer = 0x8769;
constexpr uint16_t kExifTagUserComment = 0x9286;

struct ExifField {
    uint16_t type = 0;
    uint32_t count = 0;
    std::span<const uint8_t> bytes;  // the value, inside the block
    bool bigEndian = false;
};

// Looks up `tag` in `directory`. `found` tells whether it is there (a missing Exif sub-directory
// means not found). Corrupt when the block is not an EXIF block or the structure on the way to
// the tag runs past the block's end.
Status FindExifField(std::span<const uint8_t> block, ExifDirectory directory, uint16_t tag,
                     ExifField& field, bool& found);

// The first 16-bit value of a SHORT field.
uint16_t FirstShort(const ExifField& field);

}  // namespace tz
