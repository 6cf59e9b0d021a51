/*
 * Walks a JPEG stream from the file's current position, which must be its first byte, segment by
 * segment up to the scan start or end marker. It copies the payload of the first APP1 segment
 * whose payload begins with the six-byte Exif identifier. NextMarker reads each marker code,
 * HasNoLength picks the codes with no length field, and every other segment is passed over with
 * fseek.
 */
#include "imageio/jpeg/JpegMarkers.h"

#include <cstring>
#include <new>

namespace tz {
namespace {

constexpr int kSoi = 0xD8;
constexpr int kEoi = 0xD9;
constexpr int kSos = 0xDA;
constexpr int kApp1 = 0xE1;

Status Damaged(const char* what) {
    return Status::Error(ErrorKind::Corrupt, what);
}

// A marker's code after its 0xFF (and any fill bytes); -1 at the end of the file.
int NextMarker(std::FILE* file, bool& misplaced) {
    int c = std::fgetc(file);
    // A byte other than 0xFF where a marker must start means stray data between segments; EOF is
    // not flagged here, so the caller reports it as a cut-off file.
    misplaced = c != 0xFF && c != EOF;
    // Extra 0xFF bytes are fill before the code: FF FF E1 gives 0xE1.
    while (c == 0xFF)
        c = std::fgetc(file);
    return c == EOF ? -1 : c;
}

bool HasNoLength(int marker) {
    // TEM and RST0 to RST7 stand alone, with no length after them.
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

bool ReadExact(std::FILE* file, uint8_t* data, size_t size) {
    return std::fread(data, 1, size, file) == size;
}

}  // namespace

Status FindExifBlock(std::FILE* file, bool& found, std::vector<uint8_t>& block) {
    found = false;
    block.clear();
    uint8_t start[2];
    if (!ReadExact(file, start, 2) || start[0] != 0xFF || start[1] != kSoi) {
        return Damaged("not a JPEG file");
    }
    for (;;) {
        bool misplaced = false;
        const int marker = NextMarker(file, misplaced);
        // Code 0 comes from FF 00, stuffed scan data, which cannot sit between segments.
        if (misplaced || marker == 0) return Damaged("damaged JPEG marker structure");
        if (marker < 0) return Damaged("the file ends before its picture data");
        // EXIF is only looked for before the picture data; reaching it leaves found false.
        if (marker == kSos || marker == kEoi) return Status::Ok();
        if (HasNoLength(marker)) continue;

        uint8_t lengthBytes[2];
        if (!ReadExact(file, lengthBytes, 2)) return Damaged("the file ends inside a marker");
        // The big-endian length counts its own two bytes: 00 10 gives 16, so 14 payload bytes.
        const size_t length = static_cast<size_t>(lengthBytes[0] << 8 | lengthBytes[1]);
        if (length < 2) return Damaged("a JPEG marker has an impossible length");
        const size_t payload = length - 2;

        uint8_t header[6];
        // An APP1 shorter than the identifier cannot hold EXIF and is skipped whole.
        if (marker == kApp1 && payload >= sizeof header) {
            if (!ReadExact(file, header, sizeof header)) {
                return Damaged("the file ends inside a marker");
            }
            if (std::memcmp(header, "Exif\0\0", sizeof header) == 0) {
                block.assign(header, header + sizeof header);
                // The identifier stays at the block's front; the 16-bit length caps the payload.
                block.resize(payload);  // at most 65533 bytes
                if (!ReadExact(file, block.data() + sizeof header, payload - sizeof header)) {
                    // Cleared so that a caller never gets a partial block.
                    block.clear();
                    return Damaged("the file ends inside its EXIF block");
                }
                found = true;
                return Status::Ok();
            }
            // The identifier's six bytes are already read, so only the rest of the payload is
            // skipped.
            if (std::fseek(file, static_cast<long>(payload - sizeof header), SEEK_CUR) != 0) {
                return Damaged("cannot skip a JPEG marker");
            }
        } else if (std::fseek(file, static_cast<long>(payload), SEEK_CUR) != 0) {
            return Damaged("cannot skip a JPEG marker");
        }
    }
}

}  // namespace tz
