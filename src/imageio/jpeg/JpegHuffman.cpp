/*
 * Turns a file's Huffman table into canonical codes with a 12-bit lookup plus per-length bounds
 * for longer codes, then derives from Lookup a table giving code, magnitude and coefficient in one
 * read, and a table passing several AC codes at once; BuildHuffmanTable must succeed before
 * either.
 */
#include "imageio/jpeg/JpegHuffman.h"

#include <cstring>

namespace tz {

bool BuildHuffmanTable(const JHUFF_TBL& source, bool dc, HuffmanTable& table) {
    int total = 0;
    for (int length = 1; length <= 16; ++length)
        total += source.bits[length];
    // More would overrun Values[256].
    if (total > 256) return false;
    std::memset(table.Lookup, 0, sizeof table.Lookup);
    std::memcpy(table.Values, source.huffval, static_cast<size_t>(total));
    int32_t code = 0;
    int index = 0;
    // Codes of one length are consecutive and the next length starts at the following code shifted
    // left: two 2-bit codes and one 3-bit code give 00, 01 and 100, and code 00 fills Lookup
    // entries 0 to 1023.
    for (int length = 1; length <= 16; ++length) {
        const int count = source.bits[length];
        // The codes of a length must fit in it, and all ones is never a code.
        if (code + count >= (int32_t{1} << length)) return false;
        // DecodeSymbol adds this to a code of this length to index Values.
        table.ValueOffset[length] = index - code;
        for (int i = 0; i < count; ++i, ++index, ++code) {
            if (dc && table.Values[index] > 15) return false;
            if (length > kHuffmanLookupBits) continue;
            const int spare = kHuffmanLookupBits - length;
            const uint16_t entry = static_cast<uint16_t>(length << 8 | table.Values[index]);
            for (int fill = 0; fill < (1 << spare); ++fill)
                table.Lookup[(code << spare) | fill] = entry;
        }
        // -1 never matches, since a peeked code is never negative.
        table.MaxCode[length] = count ? code - 1 : -1;
        code <<= 1;
    }
    return true;
}

void BuildCoefficientTable(const HuffmanTable& table, bool dc, CoefficientTable& coefficients) {
    constexpr int kMask = (1 << kHuffmanLookupBits) - 1;
    for (int lookahead = 0; lookahead <= kMask; ++lookahead) {
        int32_t& entry = coefficients.Entries[lookahead];
        entry = 0;
        const uint16_t code = table.Lookup[lookahead];
        const int length = code >> 8, symbol = code & 0xFF, size = symbol & 15;
        // 0 sends the caller to the slower path: a code longer than 12 bits, or magnitude bits
        // past the lookahead.
        if (code == 0 || length + size > kHuffmanLookupBits) continue;
        if (!dc && size == 0) {
            // Stays nonzero because the length is at least 1.
            entry = length | (EndsBlock(symbol) ? kEndsBlock : PositionsPassed(symbol) << 8);
            continue;
        }
        // A 3-bit code of size 2 leaves its magnitude 7 bits from the bottom; magnitude 01 extends
        // to -2.
        const uint32_t magnitude =
            (static_cast<uint32_t>(lookahead) >> (kHuffmanLookupBits - length - size)) &
            ((1u << size) - 1);
        const int value = size ? ExtendMagnitude(magnitude, size) : 0;
        entry = static_cast<int32_t>(static_cast<uint32_t>(value) << 16) | (length + size) |
                (dc ? 0 : PositionsPassed(symbol) << 8);
    }
}

void BuildAcSkipTable(const HuffmanTable& table, AcSkipTable& skip) {
    constexpr int kMask = (1 << kHuffmanLookupBits) - 1;
    constexpr int kSpare = kAcSkipBits - kHuffmanLookupBits;
    for (int lookahead = 0; lookahead < (1 << kAcSkipBits); ++lookahead) {
        int used = 0, passed = 0;
        bool end = false;
        while (!end) {
            // The 12 bits starting `used` bits in; zeros shifted in below are kept out by the
            // length check that follows.
            const uint16_t code = table.Lookup[((lookahead << used) >> kSpare) & kMask];
            const int length = code >> 8, symbol = code & 0xFF;
            if (code == 0 || used + length + (symbol & 15) > kAcSkipBits) break;
            end = EndsBlock(symbol);
            if (!end && passed + PositionsPassed(symbol) > 64) break;
            used += length + (symbol & 15);
            if (!end) passed += PositionsPassed(symbol);
        }
        // 127 exceeds any count of positions left, so SkippedBlock decodes one code instead;
        // otherwise the limit is at most 65.
        const int limit = used == 0 ? 127 : passed + int{end};
        skip.Entries[lookahead] =
            static_cast<uint16_t>(used | (end ? kSkipEndsBlock : 0) | limit << 5);
    }
}

}  // namespace tz
