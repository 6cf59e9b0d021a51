/*
 * Writes a picture as an uncompressed 24-bit BMP: a 14-byte file header and a 40-byte info header,
 * then the rows bottom-up, each padded to a multiple of four bytes. One row buffer is filled and
 * written per row, taking three bytes per pixel, so a 32-bit picture loses its fourth byte. On a
 * write error the file keeps what was written so far.
 */
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "imageio/BmpFile.h"

namespace tz {
namespace {

constexpr uint32_t kHeadersSize = 14 + 40;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

// Little-endian, as BMP fields are stored.
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    Put16(p, static_cast<uint16_t>(v)), Put16(p + 2, static_cast<uint16_t>(v >> 16));
}

void FillHeaders(uint8_t* h, const Picture& picture, uint32_t fileSize, uint32_t pixelBytes) {
    // The fields left at zero give plain compression and no palette count.
    std::memset(h, 0, kHeadersSize);
    h[0] = 'B', h[1] = 'M';
    Put32(h + 2, fileSize);
    Put32(h + 10, kHeadersSize);
    Put32(h + 14, 40);
    Put32(h + 18, static_cast<uint32_t>(picture.Width()));
    Put32(h + 22, static_cast<uint32_t>(picture.Height()));  // positive: bottom-up rows
    Put16(h + 26, 1);                                        // planes
    Put16(h + 28, 24);                                       // bits a pixel
    Put32(h + 34, pixelBytes);
    Put32(h + 38, kPixelsPerMetre);
    Put32(h + 42, kPixelsPerMetre);
}

}  // namespace

Status WriteBmp(const Picture& picture, std::FILE* file) {
    // Example: width 5 gives 15 bytes, padded to 16.
    const uint64_t stride = (uint64_t(picture.Width()) * 3 + 3) / 4 * 4;
    const uint64_t pixelBytes = stride * uint64_t(picture.Height());
    // The file and pixel sizes go into 32-bit header fields, so larger totals are refused before
    // anything is written.
    if (kHeadersSize + pixelBytes > std::numeric_limits<uint32_t>::max()) {
        return Status::Error(ErrorKind::InvalidArgument, "too large for a BMP file (4 GB)");
    }
    uint8_t headers[kHeadersSize];
    FillHeaders(headers, picture, static_cast<uint32_t>(kHeadersSize + pixelBytes),
                static_cast<uint32_t>(pixelBytes));
    if (std::fwrite(headers, 1, kHeadersSize, file) != kHeadersSize) {
        return Status::Error(ErrorKind::WriteFailed, "write error");
    }
    std::vector<uint8_t> row;
    try {
        row.assign(stride, 0);  // the padding stays zero
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory to write");
    }
    const int bpp = picture.BytesPerPixel();
    // The last picture row comes first, matching the positive height in the header.
    for (int y = picture.Height() - 1; y >= 0; --y) {
        const uint8_t* in = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x)
            std::memcpy(&row[size_t(x) * 3], in + size_t(x) * bpp, 3);
        if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) {
            return Status::Error(ErrorKind::WriteFailed, "write error");
        }
    }
    return Status::Ok();
}

}  // namespace tz
