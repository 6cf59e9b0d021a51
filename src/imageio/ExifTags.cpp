/*
 * Finds one tag's value in the TIFF structure of an EXIF block without reading outside the block.
 * OpenTiff checks the "Exif\0\0" header, the byte-order mark and the number 42, and yields IFD0's
 * offset; every offset after that counts from the start of the TIFF structure, not of the block.
 * FindInDirectory scans one directory's 12-byte entries, checking each range with TiffView::Has
 * before reading it. FindExifField searches IFD0 directly, or first finds the Exif pointer there
 * and searches the directory it names.
 */
#include "imageio/ExifTags.h"

#include <cstring>

namespace tz {
namespace {

constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;
constexpr uint16_t kTypeIfd = 13;

Status Damaged(const char* what) {
    return Status::Error(ErrorKind::Corrupt, std::string("EXIF block: ") + what);
}

// Bytes of one value of each TIFF field type; 0 for unknown types.
uint64_t TypeSize(uint16_t type) {
    // Indexed by the type number; type 0 and any number past the table's end give 0.
    static const uint8_t sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < sizeof(sizes) ? sizes[type] : 0;
}

uint16_t Read16(const uint8_t* p, bool bigEndian) {
    return bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1])
                     : static_cast<uint16_t>(p[1] << 8 | p[0]);
}

// Built from two 16-bit reads: the little-endian bytes 01 02 03 04 give high 0x0403 and low
// 0x0201, so 0x04030201.
uint32_t Read32(const uint8_t* p, bool bigEndian) {
    const uint32_t high = Read16(p + (bigEndian ? 0 : 2), bigEndian);
    const uint32_t low = Read16(p + (bigEndian ? 2 : 0), bigEndian);
    return high << 16 | low;
}

struct TiffView {
    std::span<const uint8_t> bytes;
    bool bigEndian = false;

    // Compares without adding offset and length, so huge values cannot wrap: with 100 bytes,
    // offset 96 and length 8 fail because 8 > 100 - 96.
    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= bytes.size() && length <= bytes.size() - offset;
    }
    uint16_t U16(uint64_t offset) const { return Read16(bytes.data() + offset, bigEndian); }
    uint32_t U32(uint64_t offset) const { return Read32(bytes.data() + offset, bigEndian); }
};

Status FindInDirectory(const TiffView& tiff, uint64_t directory, uint16_t tag, ExifField& field,
                       bool& found) {
    found = false;
    if (!tiff.Has(directory, 2)) return Damaged("a directory lies outside the block");
    const uint64_t count = tiff.U16(directory);
    // count is at most 65535, so 12 * count cannot overflow, and checking all entries at once lets
    // the loop read them unchecked.
    if (!tiff.Has(directory + 2, 12 * count)) return Damaged("a directory runs past the block");
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t entry = directory + 2 + 12 * i;
        // The first entry with the tag wins; later duplicates are never looked at.
        if (tiff.U16(entry) != tag) continue;
        field.type = tiff.U16(entry + 2);
        field.count = tiff.U32(entry + 4);
        field.bigEndian = tiff.bigEndian;
        const uint64_t size = TypeSize(field.type) * field.count;
        if (TypeSize(field.type) == 0) return Damaged("a field has an unknown type");
        // A value of 4 bytes or fewer sits in the entry itself, and a longer one lies at the
        // offset stored there: a SHORT with count 2 is 4 bytes and inline, with count 3 it is 6
        // bytes and reached by offset.
        const uint64_t offset = size <= 4 ? entry + 8 : tiff.U32(entry + 8);
        if (!tiff.Has(offset, size)) return Damaged("a field's value runs past the block");
        field.bytes = tiff.bytes.subspan(offset, size);
        found = true;
        return Status::Ok();
    }
    return Status::Ok();
}

Status OpenTiff(std::span<const uint8_t> block, TiffView& tiff, uint32_t& firstDirectory) {
    if (block.size() < 6 || std::memcmp(block.data(), "Exif\0\0", 6) != 0) {
        return Damaged("no EXIF header");
    }
    tiff.bytes = block.subspan(6);
    // At least 8 bytes, so the byte-order mark, the 42 and IFD0's offset can be read below; IFD0's
    // own range is checked later by FindInDirectory.
    if (tiff.bytes.size() < 8) return Damaged("too short");
    if (std::memcmp(tiff.bytes.data(), "MM", 2) == 0) {
        tiff.bigEndian = true;
    } else if (std::memcmp(tiff.bytes.data(), "II", 2) != 0) {
        return Damaged("unknown byte order");
    }
    if (tiff.U16(2) != 42) return Damaged("not a TIFF structure");
    firstDirectory = tiff.U32(4);
    return Status::Ok();
}

}  // namespace

Status FindExifField(std::span<const uint8_t> block, ExifDirectory directory, uint16_t tag,
                     ExifField& field, bool& found) {
    found = false;
    TiffView tiff;
    uint32_t primary = 0;
    if (Status s = OpenTiff(block, tiff, primary); !s) return s;
    if (directory == ExifDirectory::Primary)
        return FindInDirectory(tiff, primary, tag, field, found);

    ExifField pointer;
    bool hasPointer = false;
    if (Status s = FindInDirectory(tiff, primary, kExifTagExifPointer, pointer, hasPointer); !s) {
        return s;
    }
    if (!hasPointer) return Status::Ok();
    // A single 4-byte value, which also ensures pointer.bytes holds the 4 bytes Read32 reads.
    if ((pointer.type != kTypeLong && pointer.type != kTypeIfd) || pointer.count != 1) {
        return Damaged("the Exif directory pointer is malformed");
    }
    return FindInDirectory(tiff, Read32(pointer.bytes.data(), tiff.bigEndian), tag, field, found);
}

uint16_t FirstShort(const ExifField& field) {
    // 0 for a field that is not SHORT or is too short; ExifOrientation treats 0 as out of range
    // and gives 1.
    if (field.type != kTypeShort || field.bytes.size() < 2) return 0;
    return Read16(field.bytes.data(), field.bigEndian);
}

}  // namespace tz
