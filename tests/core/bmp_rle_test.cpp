// Run-length compressed BMP files (BI_RLE8, BI_RLE4), written by hand code by code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imageio/BmpFile.h"

namespace tz {
namespace {

using Bytes = std::vector<uint8_t>;

// The colours are written into the file's palette byte for byte and expected in the same byte
// order in the decoded pixels.
constexpr uint8_t kPalette[4][3] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};
// Pixels that no code paints read as black; -1 marks them in the expected rows.
constexpr int kSkipped = -1;  // black

// Writes value in little-endian order, the lowest byte first, as BMP headers need.
void Put(Bytes& b, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A bottom-up file with a 40-byte header and the four colours of kPalette.
Bytes RleFile(int width, int height, int bitsPerPixel, const Bytes& data) {
    // 14 bytes of file header, 40 of info header and 4 palette entries of 4 bytes each: the data
    // starts at byte 70.
    const uint32_t offset = 14 + 40 + 4 * 4;
    Bytes b{'B', 'M'};
    Put(b, offset + static_cast<uint32_t>(data.size()), 4);
    Put(b, 0, 4);
    Put(b, offset, 4);
    // A positive height makes the file bottom-up; one plane, then the bits per pixel.
    Put(b, 40, 4), Put(b, width, 4), Put(b, height, 4), Put(b, 1, 2), Put(b, bitsPerPixel, 2);
    // Compression 1 is BI_RLE8 and 2 is BI_RLE4, followed by the size of the coded data.
    Put(b, bitsPerPixel == 8 ? 1 : 2, 4), Put(b, static_cast<uint32_t>(data.size()), 4);
    // 2835 pixels a metre for both resolutions; 4 colours used, and 0 marks all of them important.
    Put(b, 2835, 4), Put(b, 2835, 4), Put(b, 4, 4), Put(b, 0, 4);
    for (const auto& colour : kPalette) {
        b.insert(b.end(), colour, colour + 3);
        // Each palette entry ends with a zero fourth byte.
        b.push_back(0);
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Palette indexes of the picture's rows from the top.
void ExpectIndexes(const Picture& p, const std::vector<std::vector<int>>& rows,
                   const std::string& what) {
    ASSERT_EQ(p.Height(), static_cast<int>(rows.size())) << what;
    for (int y = 0; y < p.Height(); ++y) {
        ASSERT_EQ(p.Width(), static_cast<int>(rows[y].size())) << what;
        for (int x = 0; x < p.Width(); ++x) {
            const int index = rows[y][x];
            const uint8_t black[3] = {0, 0, 0};
            const uint8_t* expected = index == kSkipped ? black : kPalette[index];
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(p.Pixel(x, y)[c], expected[c]) << what << " at " << x << "," << y;
        }
    }
}

TEST(BmpRunLength, EveryCodeIsRead) {
    const int S = kSkipped;
    const struct {
        const char* name;
        int width, height, bitsPerPixel;
        Bytes data;
        std::vector<std::vector<int>> rows;  // from the top
    } cases[] = {
        {"8-bit runs, padded literal, end of row, jump, run past the row, end",
         5,
         3,
         8,
         {0x02, 0x01, 0x00, 0x03, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00,  // bottom row
          0x01, 0x03, 0x00, 0x00,                                      // middle row
          0x00, 0x02, 0x02, 0x00, 0x07, 0x02, 0x00, 0x01},             // top row
         {{S, S, 2, 2, 2}, {3, S, S, S, S}, {1, 1, 2, 3, 0}}},
        {"8-bit jump up a row keeps the column",
         4,
         2,
         8,
         {0x01, 0x01, 0x00, 0x02, 0x01, 0x01, 0x02, 0x03, 0x00, 0x01},
         {{S, S, 3, 3}, {1, S, S, S}}},
        {"8-bit end of the picture early",
         3,
         3,
         8,
         {0x03, 0x02, 0x00, 0x01},
         {{S, S, S}, {S, S, S}, {2, 2, 2}}},
        {"8-bit without the end code after the last row",
         2,
         1,
         8,
         {0x02, 0x03, 0x00, 0x00},
         {{3, 3}}},
        {"8-bit index past the palette", 2, 1, 8, {0x02, 0x09, 0x00, 0x01}, {{S, S}}},
        {"4-bit alternating run, literal of whole bytes, short run",
         5,
         2,
         4,
         {0x05, 0x12, 0x00, 0x00,                           // bottom row
          0x00, 0x03, 0x32, 0x10, 0x02, 0x03, 0x00, 0x01},  // top row
         {{3, 2, 1, 0, 3}, {1, 2, 1, 2, 1}}},
        {"4-bit odd literal padded to a whole word",
         6,
         1,
         4,
         {0x00, 0x05, 0x12, 0x30, 0x10, 0x00, 0x01, 0x30, 0x00, 0x01},
         {{1, 2, 3, 0, 1, 3}}},
    };
    for (const auto& c : cases) {
        Picture p;
        const Status s = ReadBmp(RleFile(c.width, c.height, c.bitsPerPixel, c.data), p);
        ASSERT_TRUE(s.ok()) << c.name << ": " << s.message();
        ExpectIndexes(p, c.rows, c.name);
    }
}

TEST(BmpRunLength, DamagedDataIsRefused) {
    const struct {
        const char* name;
        int bitsPerPixel;
        Bytes data;
    } cases[] = {
        {"no data", 8, {}},
        {"a run, then nothing", 8, {0x03, 0x01}},
        {"half a code", 8, {0x03, 0x01, 0x00, 0x00, 0x03}},
        {"a jump cut off", 8, {0x00, 0x02, 0x01}},
        {"a literal cut off", 8, {0x00, 0x05, 0x01, 0x02}},
        {"a 4-bit literal cut off", 4, {0x00, 0x05, 0x12, 0x30}},
    };
    for (const auto& c : cases) {
        // The picture starts at 2 by 2, so Empty afterwards shows that a refused file also clears
        // it.
        Picture p(2, 2);
        const Status s = ReadBmp(RleFile(4, 3, c.bitsPerPixel, c.data), p);
        EXPECT_EQ(s.kind(), ErrorKind::Corrupt) << c.name;
        EXPECT_TRUE(p.Empty()) << c.name;
    }
    // Run-length coding belongs to 8 and 4 bits a pixel only.
    Bytes mismatched = RleFile(4, 1, 8, {0x04, 0x01, 0x00, 0x01});
    // Byte 30 is the compression field: 14 + 4 + 4 + 4 + 2 + 2.
    mismatched[30] = 2;  // RLE4 on an 8-bit file
    Picture p;
    EXPECT_EQ(ReadBmp(mismatched, p).kind(), ErrorKind::Unsupported);
}

}  // namespace
}  // namespace tz
