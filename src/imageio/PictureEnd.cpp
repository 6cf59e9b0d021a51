#include "imageio/PictureEnd.h"

#include <cstring>

#include "imageio/jpeg/JpegMarkers.h"

namespace tz {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

uint32_t LittleEndian32(const uint8_t* p) {
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

bool ReadAt(std::FILE* file, uint64_t offset, uint8_t* data, size_t size) {
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
           std::fread(data, 1, size, file) == size;
}

// Walks the chunks (length, type, data, CRC) up to the end of IEND.
uint64_t PngEnd(std::FILE* file) {
    uint64_t offset = sizeof kPngSignature;
    uint8_t chunk[8];
    while (ReadAt(file, offset, chunk, sizeof chunk)) {
        offset += 12 + uint64_t{BigEndian32(chunk)};
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) return offset;
    }
    return 0;
}

}  // namespace

uint64_t PictureEnd(std::FILE* file) {
    uint8_t start[12];
    if (!ReadAt(file, 0, start, sizeof start)) return 0;
    if (start[0] == 0xFF && start[1] == 0xD8) {
        std::rewind(file);
        return JpegPictureEnd(file);
    }
    if (std::memcmp(start, kPngSignature, sizeof kPngSignature) == 0) return PngEnd(file);
    // The RIFF size counts the bytes after itself; the decoder reads no further.
    if (std::memcmp(start, "RIFF", 4) == 0 && std::memcmp(start + 8, "WEBP", 4) == 0)
        return 8 + uint64_t{LittleEndian32(start + 4)};
    return 0;
}

}  // namespace tz
