/*
 * Decodes BMP bytes into a 24-bit picture in three stages. ReadInfoHeader fills a BmpLayout from
 * the core or info header. CheckLayout then refuses unsupported depths and compressions, fills
 * default masks and palette size, and checks that palette and pixels lie within the data. Finally
 * the rows are converted either directly or through ExpandBmpRle. ByteReader's U16, U32 and At do
 * no bounds checks, so each range is proved with Has before it is read. ReadBmp clears the picture
 * on any failure.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "imageio/BmpFile.h"
#include "imageio/BmpRle.h"
#include "imageio/DecodeTarget.h"

namespace tz {
namespace {

constexpr uint32_t kCoreHeaderSize = 12;  // the old OS/2 header with 16-bit sizes
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kPlain = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

Status Damaged(const std::string& what) {
    return Status::Error(ErrorKind::Corrupt, what);
}

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool Has(uint64_t offset, uint64_t length) const {
        // Written as a subtraction so a huge offset plus length cannot wrap past the span's size.
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    uint16_t U16(uint64_t o) const { return static_cast<uint16_t>(bytes_[o] | bytes_[o + 1] << 8); }
    uint32_t U32(uint64_t o) const { return U16(o) | static_cast<uint32_t>(U16(o + 2)) << 16; }
    const uint8_t* At(uint64_t offset) const { return bytes_.data() + offset; }

  private:
    std::span<const uint8_t> bytes_;
};

// One colour channel held in a bit mask of a 16- or 32-bit pixel.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t maximum = 0;

    explicit Channel(uint32_t m) : mask(m) {
        if (!mask) return;
        // Example: mask 0x03E0 gives shift 5 and maximum 31.
        shift = std::countr_zero(mask);
        maximum = mask >> shift;
    }
    uint8_t Of(uint32_t pixel) const {
        if (!maximum) return 0;
        const uint64_t value = (pixel & mask) >> shift;
        // Scales the field to 0..255 with rounding: value 31 of maximum 31 gives 255, and value 16
        // gives (4080 + 15) / 31 = 132. The 64-bit product cannot overflow even for a full 32-bit
        // mask.
        return static_cast<uint8_t>((value * 255 + maximum / 2) / maximum);
    }
};

struct BmpLayout {
    uint32_t width = 0, height = 0;
    bool topDown = false;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = kPlain;
    // Palette entries are four bytes after an info header and three after a core header.
    uint64_t paletteOffset = 0, paletteSize = 0, paletteEntryBytes = 4;
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue
    uint64_t pixelOffset = 0, rowStride = 0;

    bool RunLength() const { return compression == kRle8 || compression == kRle4; }
};

Status ReadInfoHeader(const ByteReader& r, BmpLayout& b) {
    const uint32_t headerSize = r.U32(14);
    // The core header has no compression or palette count, so the palette size stays 0 and
    // CheckLayout makes it full size.
    if (headerSize == kCoreHeaderSize) {
        if (!r.Has(14, kCoreHeaderSize)) return Damaged("the header is cut off");
        b.width = r.U16(18);
        b.height = r.U16(20);
        b.bitsPerPixel = r.U16(24);
        b.paletteEntryBytes = 3;
        b.paletteOffset = 14 + kCoreHeaderSize;
        return Status::Ok();
    }
    if (headerSize < kInfoHeaderSize || !r.Has(14, headerSize)) {
        return Damaged("unknown or cut-off header");
    }
    b.width = r.U32(18);
    const auto height = static_cast<int32_t>(r.U32(22));
    b.topDown = height < 0;
    // The value is negated as unsigned, so the lowest int32 value gives 2^31 without signed
    // overflow; CheckDecodeSize then refuses it as too large.
    b.height = b.topDown ? 0u - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
    b.bitsPerPixel = r.U16(28);
    b.compression = r.U32(30);
    b.paletteSize = r.U32(46);
    b.paletteOffset = 14 + uint64_t{headerSize};
    if (b.compression == kBitFields) {
        // The masks follow a 40-byte header; larger headers hold them.
        const uint64_t at = 14 + kInfoHeaderSize;
        if (!r.Has(at, 12)) return Damaged("the colour masks are cut off");
        for (int i = 0; i < 3; ++i)
            b.masks[i] = r.U32(at + 4 * i);
        // Only with a plain 40-byte header do the masks sit in front of the palette, which then
        // starts 12 bytes later.
        if (headerSize == kInfoHeaderSize) b.paletteOffset += 12;
    }
    // The width is read unsigned, so the sign test casts it back.
    if (static_cast<int32_t>(b.width) < 0) return Damaged("negative width");
    return Status::Ok();
}

Status CheckLayout(const ByteReader& r, BmpLayout& b) {
    const uint16_t bpp = b.bitsPerPixel;
    const bool paletted = bpp == 1 || bpp == 4 || bpp == 8;
    if (!paletted && bpp != 16 && bpp != 24 && bpp != 32) {
        return Status::Error(ErrorKind::Unsupported, std::to_string(bpp) + " bits a pixel");
    }
    const bool known = b.compression == kPlain ||
                       (b.compression == kBitFields && (bpp == 16 || bpp == 32)) ||
                       (b.compression == kRle8 && bpp == 8) || (b.compression == kRle4 && bpp == 4);
    if (!known) {
        return Status::Error(ErrorKind::Unsupported,
                             "compression " + std::to_string(b.compression) + " with " +
                                 std::to_string(bpp) + " bits a pixel is not read");
    }
    // Plain 16-bit pixels are 5-5-5 and plain 32-bit pixels 8-8-8; the top bits carry no colour.
    if (b.compression == kPlain && bpp == 16) {
        b.masks[0] = 0x7C00, b.masks[1] = 0x03E0, b.masks[2] = 0x001F;
    } else if (b.compression == kPlain && bpp == 32) {
        b.masks[0] = 0xFF0000, b.masks[1] = 0xFF00, b.masks[2] = 0xFF;
    }
    if (paletted) {
        // Without a count the palette is full size, unless the pixels start sooner (old files).
        const uint64_t full = uint64_t{1} << bpp;
        // Example: at 8 bits a count of 0 or 300 gives 256 entries.
        if (b.paletteSize == 0 || b.paletteSize > full) b.paletteSize = full;
        if (b.pixelOffset > b.paletteOffset) {
            // Example: palette at 54, pixels at 118 and 4-byte entries allow at most (118 - 54) /
            // 4 = 16 entries.
            b.paletteSize =
                std::min(b.paletteSize, (b.pixelOffset - b.paletteOffset) / b.paletteEntryBytes);
        }
        if (!r.Has(b.paletteOffset, b.paletteSize * b.paletteEntryBytes)) {
            return Damaged("the palette is cut off");
        }
    }
    // The size is checked before the stride arithmetic, which keeps the products small.
    if (Status s = CheckDecodeSize(b.width, b.height); !s) return s;
    if (b.RunLength()) {
        // Run-length data has no fixed size, so only its start is checked here; ExpandBmpRle
        // checks each code as it reads it.
        if (!r.Has(b.pixelOffset, 0)) return Damaged("the pixel data is cut off");
        return Status::Ok();
    }
    // Example: width 5 at 24 bits needs 15 bytes a row, padded to a stride of 16.
    b.rowStride = (uint64_t{b.width} * bpp + 31) / 32 * 4;
    // The last row needs only its pixels, not its padding.
    const uint64_t lastRow = (uint64_t{b.width} * bpp + 7) / 8;
    // A height of at least 1 is guaranteed by CheckDecodeSize, so height - 1 cannot wrap.
    if (!r.Has(b.pixelOffset, b.rowStride * (b.height - 1) + lastRow)) {
        return Damaged("the pixel data is cut off");
    }
    return Status::Ok();
}

// An index past the palette gives black.
void PaletteColour(const ByteReader& r, const BmpLayout& b, unsigned index, uint8_t* out) {
    if (index < b.paletteSize) {
        // Copies blue, green and red as stored, the same order as the output; the fourth byte of
        // four-byte entries is ignored.
        std::memcpy(out, r.At(b.paletteOffset + index * b.paletteEntryBytes), 3);
    } else {
        std::memset(out, 0, 3);
    }
}

void DecodeRow(const ByteReader& r, const BmpLayout& b, const uint8_t* in, uint8_t* out) {
    const uint16_t bpp = b.bitsPerPixel;
    if (bpp == 24) {
        std::memcpy(out, in, size_t{b.width} * 3);
    } else if (bpp <= 8) {
        // Pixels pack from the high bits. At 4 bits, x = 0 takes shift 4 and x = 1 takes shift 0;
        // at 1 bit, x = 0 takes shift 7.
        const unsigned perByte = 8 / bpp, mask = (1u << bpp) - 1;
        for (uint32_t x = 0; x < b.width; ++x, out += 3) {
            const unsigned shift = 8 - bpp * (x % perByte + 1);
            PaletteColour(r, b, (in[x / perByte] >> shift) & mask, out);
        }
    } else {
        const Channel red(b.masks[0]), green(b.masks[1]), blue(b.masks[2]);
        const size_t bytes = bpp / 8;
        for (uint32_t x = 0; x < b.width; ++x, in += bytes, out += 3) {
            const uint32_t pixel = bytes == 2 ? uint32_t{in[0]} | uint32_t{in[1]} << 8
                                              : in[0] | uint32_t{in[1]} << 8 |
                                                    uint32_t{in[2]} << 16 | uint32_t{in[3]} << 24;
            // The output byte order is blue, green, red, as in 24-bit rows.
            out[0] = blue.Of(pixel), out[1] = green.Of(pixel), out[2] = red.Of(pixel);
        }
    }
}

uint32_t PictureRow(const BmpLayout& b, uint32_t fileRow) {
    // Bottom-up files store the lowest row first: with height 3, file row 0 becomes picture row 2.
    return b.topDown ? fileRow : b.height - 1 - fileRow;
}

// Pixels the compressed data passes over are black.
Status DecodeRunLength(std::span<const uint8_t> bytes, const ByteReader& r, const BmpLayout& b,
                       Picture& dest) {
    const auto row = [&](uint32_t fileRow, std::span<const uint16_t> indexes) {
        uint8_t* out = dest.Row(static_cast<int>(PictureRow(b, fileRow)));
        for (const uint16_t index : indexes) {
            PaletteColour(r, b, index, out);  // kSkippedPixel lies past any palette
            out += 3;
        }
    };
    // The subspan is in range because CheckLayout proved Has(pixelOffset, 0).
    return ExpandBmpRle(bytes.subspan(b.pixelOffset), b.bitsPerPixel, b.width, b.height, row);
}

Status Decode(std::span<const uint8_t> bytes, Picture& dest) {
    const ByteReader r(bytes);
    // Eighteen bytes cover the 14-byte file header plus the header size field that ReadInfoHeader
    // reads first.
    if (!r.Has(0, 18) || std::memcmp(bytes.data(), "BM", 2) != 0) {
        return Damaged("not a BMP file");
    }
    BmpLayout b;
    b.pixelOffset = r.U32(10);
    if (Status s = ReadInfoHeader(r, b); !s) return s;
    if (Status s = CheckLayout(r, b); !s) return s;
    // The target is allocated only after every size check has passed; the rows below fill it.
    if (Status s = PrepareDecodeTarget(dest, b.width, b.height); !s) return s;
    if (b.RunLength()) return DecodeRunLength(bytes, r, b, dest);
    for (uint32_t row = 0; row < b.height; ++row) {
        DecodeRow(r, b, r.At(b.pixelOffset + row * b.rowStride),
                  dest.Row(static_cast<int>(PictureRow(b, row))));
    }
    return Status::Ok();
}

}  // namespace

Status ReadBmp(std::span<const uint8_t> bytes, Picture& dest) {
    Status s = Decode(bytes, dest);
    if (!s) dest.Clear();
    return s;
}

}  // namespace tz
