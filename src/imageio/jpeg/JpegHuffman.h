#pragma once

#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

#include "imageio/jpeg/JpegBitReader.h"

namespace tz {

// Codes up to this many bits long are found with one table lookup.
constexpr int kHuffmanLookupBits = 12;

// A Huffman table of a JPEG file, ready for decoding.
struct HuffmanTable {
    // length << 8 | symbol for each lookahead that starts with a code of up to
    // kHuffmanLookupBits bits; 0 where a longer code starts (or none).
    uint16_t Lookup[1 << kHuffmanLookupBits];
    // For the longer codes: the largest code of each length (-1 where there is none) and what
    // turns a code of that length into an index of Values.
    int32_t MaxCode[17];
    int32_t ValueOffset[17];
    uint8_t Values[256];
};

// Builds `table` from a table as the file defines it. False for a table libjpeg refuses too:
// more than 256 codes, more codes of a length than fit, or (for DC) a size above 15.
bool BuildHuffmanTable(const JHUFF_TBL& source, bool dc, HuffmanTable& table);

// The next symbol of `table` in `bits` (which must hold 16 bits); -1 for bits that are no code.
inline int DecodeSymbol(JpegBitReader& bits, const HuffmanTable& table) {
    const uint16_t entry = table.Lookup[bits.Peek(kHuffmanLookupBits)];
    if (entry) {
        bits.Drop(entry >> 8);
        return entry & 0xFF;
    }
    for (int length = kHuffmanLookupBits + 1; length <= 16; ++length) {
        const int32_t code = static_cast<int32_t>(bits.Peek(length));
        if (code <= table.MaxCode[length]) {
            bits.Drop(length);
            return table.Values[table.ValueOffset[length] + code];
        }
    }
    return -1;
}

// A coefficient from its `size` magnitude bits: the lower half of the range is negative.
inline int ExtendMagnitude(uint32_t magnitude, int size) {
    const int value = static_cast<int>(magnitude);
    return magnitude < (1u << (size - 1)) ? value - (1 << size) + 1 : value;
}

// Codes and their magnitude bits in one lookup. For each lookahead of kHuffmanLookupBits bits
// that starts with a whole code and its magnitude bits: the bits both take (bits 0-4), the
// coefficient positions passed (bits 8-12: the zero run and the coefficient, or 16 zeros),
// whether the code ends the block (bit 13), and the coefficient's value (bits 16-31, signed;
// 0 for a code without one). 0 where the code or its magnitude is longer.
struct CoefficientTable {
    int32_t Entries[1 << kHuffmanLookupBits];
};
constexpr int32_t kEndsBlock = 1 << 13;

// For a DC table the symbol is the magnitude's size alone; the value is the DC difference.
void BuildCoefficientTable(const HuffmanTable& table, bool dc, CoefficientTable& coefficients);

// For passing over the AC coefficients of a block without their values, several codes a
// lookup. For each lookahead of kAcSkipBits bits: the bits its leading whole codes take with
// their magnitude bits (bits 0-3), whether the last of them ends the block (bit 4), and the
// fewest coefficient positions the block must still have for all of them to lie in it (bits
// 5-11): the positions they pass, one more when the last ends the block. Where not even one
// code with its magnitude fits, only that limit is set, to more than a block has.
constexpr int kAcSkipBits = 14;
constexpr uint16_t kSkipEndsBlock = 1 << 4;
struct AcSkipTable {
    uint16_t Entries[1 << kAcSkipBits];
};

void BuildAcSkipTable(const HuffmanTable& table, AcSkipTable& skip);

// How an AC symbol moves through the block: a size of 0 ends the block, except with run 15,
// which stands for 16 zeros.
inline bool EndsBlock(int symbol) {
    return (symbol & 15) == 0 && (symbol >> 4) != 15;
}
inline int PositionsPassed(int symbol) {
    return (symbol & 15) ? (symbol >> 4) + 1 : 16;
}

}  // namespace tz
