/*
 * Checks the library file format: how many tiles a sheet holds and where each lies, the
 * fixed-width header text, how it travels inside an EXIF user comment, and the size estimate. Each
 * test feeds a table of cases into one format function and compares against worked values. The
 * last test draws tiles into a sheet and lays it out again, so cell placement and relayout are
 * checked together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/LibraryFormat.h"
#include "library/SizeEstimate.h"
#include "library/TileSheet.h"

namespace tz {
namespace {

// Copies every byte, embedded NULs included, since the comment cases build their strings with
// explicit lengths.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Five tiles get side 2, only four cells, so a side does not always hold its count; 7500 gives 87.
TEST(LibraryFormat, SheetSide) {
    const struct {
        int count, side;
    } cases[] = {{3, 2}, {4, 2}, {5, 2}, {6, 3}, {9, 3}, {450, 21}, {1250, 35}, {7500, 87}};
    for (const auto& c : cases)
        EXPECT_EQ(SheetSide(c.count), c.side) << c.count;
}

// A count larger than its cells is cut to the cells of its side: 10 and 11 both give 9.
TEST(LibraryFormat, CountsThatFitTheCells) {
    const struct {
        int count, fits;
    } cases[] = {{3, 3}, {4, 4}, {5, 4}, {8, 8}, {9, 9}, {10, 9}, {11, 9}, {12, 12}, {7500, 7500}};
    for (const auto& c : cases)
        EXPECT_EQ(CountThatFitsCells(c.count), c.fits) << c.count;
    // A count that fills its cells keeps its SheetSide when read back.
    for (int k = 1; k < 90; ++k)
        EXPECT_EQ(SheetSide(k * k), k) << k;
}

// Numbers are zero-padded to four digits, so every header is 23 characters long.
TEST(LibraryFormat, HeaderText) {
    EXPECT_EQ(FormatLibraryHeader({'S', 72, 1225}), "S size=0072 number=1225");
    EXPECT_EQ(FormatLibraryHeader({'S', 256, 3}), "S size=0256 number=0003");
    EXPECT_EQ(FormatLibraryHeader({'S', 60, 7500}), "S size=0060 number=7500");
    EXPECT_EQ(FormatLibraryHeader({'S', 96, 4}).size(), 23u);
}

// The 8-byte code is followed by two bytes per character, low byte first, and two zero bytes: 8 +
// 23 * 2 + 2 = 56.
TEST(LibraryFormat, UserCommentBytes) {
    const std::vector<uint8_t> comment = MakeUserComment("S size=0072 number=1225");
    ASSERT_EQ(comment.size(), 56u);
    EXPECT_EQ(std::string(comment.begin(), comment.begin() + 8), std::string("UNICODE\0", 8));
    EXPECT_EQ(comment[8], 'S');
    EXPECT_EQ(comment[9], 0);
    EXPECT_EQ(comment[10], ' ');
    EXPECT_EQ(comment[52], '5');
    EXPECT_EQ(comment[53], 0);
    EXPECT_EQ(comment[54], 0);
    EXPECT_EQ(comment[55], 0);
    EXPECT_EQ(UserCommentText(comment), "S size=0072 number=1225");
}

// Reading stops at the first NUL character, a byte outside ASCII reads as '?', an unknown code or
// a block shorter than its code reads as empty, and a trailing odd byte under UNICODE is dropped.
TEST(LibraryFormat, UserCommentCodes) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {std::string("ASCII\0\0\0", 8) + "S size=0096 number=0003", "S size=0096 number=0003"},
        {std::string(8, '\0') + "S size=0060 number=0010", "S size=0060 number=0010"},
        {std::string("ASCII\0\0\0", 8) + "abc" + std::string(1, '\0') + "def", "abc"},
        {std::string("UNICODE\0", 8) + std::string("A\0B\0\0\0C\0", 8), "AB"},
        {std::string("UNICODE\0", 8) + std::string("A\0B", 3), "A"},  // odd byte not read
        {std::string("UNICODE\0", 8) + std::string("\xe9\x00Z\0", 4), "?Z"},
        {std::string("ASCII\0\0\0", 8) + "\xff" + "x", "?x"},
        {std::string("JIS\0\0\0\0\0", 8) + "S size=0096 number=0003", ""},
        {std::string("UNICODE\0", 8), ""},
        {"ASCII", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserCommentText(Bytes(c.bytes)), c.text) << c.bytes;
}

// Only fixed positions are read: the letter at 0 and four digits each at 7 to 10 and 19 to 22.
TEST(LibraryFormat, ParseHeader) {
    LibraryHeader h;
    ASSERT_TRUE(ParseLibraryHeader("S size=0072 number=1225", h).ok());
    EXPECT_EQ(h.ShapeLetter, 'S');
    EXPECT_EQ(h.TileSize, 72);
    EXPECT_EQ(h.TileCount, 1225);
    // The words between the numbers are not checked.
    ASSERT_TRUE(ParseLibraryHeader("Q xxxxx0256 yyyyyyy0003 and more", h).ok());
    EXPECT_EQ(h.ShapeLetter, 'Q');
    EXPECT_EQ(h.TileSize, 256);
    EXPECT_EQ(h.TileCount, 3);
}

// Empty text counts as Corrupt and anything else unreadable as InvalidArgument; each case also
// checks that a message is given.
TEST(LibraryFormat, ParseHeaderRefusesWhatIsNoNumber) {
    const struct {
        std::string text;
        ErrorKind kind;
    } cases[] = {
        {"", ErrorKind::Corrupt},
        {"S", ErrorKind::InvalidArgument},
        {"S size=0072 number=12", ErrorKind::InvalidArgument},
        {"S size=00x2 number=1225", ErrorKind::InvalidArgument},
        {"S size= 072 number=1225", ErrorKind::InvalidArgument},
        {"S size=-072 number=1225", ErrorKind::InvalidArgument},
        {"S size=0072 number=+225", ErrorKind::InvalidArgument},
        {"Holiday in the mountains", ErrorKind::InvalidArgument},
    };
    for (const auto& c : cases) {
        LibraryHeader h{'S', 1, 1};
        const Status s = ParseLibraryHeader(c.text, h);
        EXPECT_EQ(s.kind(), c.kind) << c.text;
        EXPECT_FALSE(s.message().empty()) << c.text;
        // A failed parse must leave the caller's header exactly as it was.
        EXPECT_EQ(h.TileSize, 1) << "header changed by a failed parse: " << c.text;
    }
}

// Sizes must lie in 1 to 256 and counts in 1 to 7500; only a count over 7500 is TooLarge, and the
// other failures are Corrupt.
TEST(LibraryFormat, Validation) {
    const struct {
        LibraryHeader header;
        ErrorKind kind;
    } cases[] = {
        {{'S', 72, 1225}, ErrorKind::None},     {{'S', 256, 7500}, ErrorKind::None},
        {{'S', 1, 1}, ErrorKind::None},         {{'S', 72, 7501}, ErrorKind::TooLarge},
        {{'S', 72, 9999}, ErrorKind::TooLarge}, {{'S', 0, 10}, ErrorKind::Corrupt},
        {{'S', 257, 10}, ErrorKind::Corrupt},   {{'S', 72, 0}, ErrorKind::Corrupt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidateLibraryHeader(c.header).kind(), c.kind) << FormatLibraryHeader(c.header);
}

// Tile k lies in column k / side and row k % side, so the tiles fill column 0 from the top before
// moving right.
TEST(LibraryFormat, CellsAreFilledColumnByColumn) {
    // S size=0096 number=0003: tiles at (0,0), (0,96) and (96,0).
    const int side = SheetSide(3);
    const struct {
        int k;
        int64_t x, y;
    } cases[] = {{0, 0, 0}, {1, 0, 96}, {2, 96, 0}, {3, 96, 96}};
    for (const auto& c : cases) {
        const CellOrigin cell = TileCellOrigin(c.k, 96, side);
        EXPECT_EQ(cell.X, c.x) << c.k;
        EXPECT_EQ(cell.Y, c.y) << c.k;
    }
    // 7499 = 86 * 87 + 17, so the last tile sits in column 86, row 17.
    const CellOrigin last = TileCellOrigin(7499, 256, 87);
    EXPECT_EQ(last.X, 86 * 256);
    EXPECT_EQ(last.Y, 17 * 256);
}

// A cell counts only when its whole square ends within the width and height.
TEST(LibraryFormat, TilesOutsideThePictureAreNotCounted) {
    EXPECT_TRUE(TileCellInPicture(3, 96, 2, 192, 192));
    EXPECT_FALSE(TileCellInPicture(4, 96, 2, 192, 192));  // column 2 is past the edge
    EXPECT_FALSE(TileCellInPicture(1, 96, 2, 192, 191));  // one pixel row short
    // Counting stops at the first tile outside the picture: with height 100, tile 1 (row 1) is
    // missing, so tile 2 at (96, 0) is not counted even though it fits.
    const struct {
        int count, size, width, height, inside;
    } cases[] = {
        {4, 96, 192, 192, 4},  // full sheet
        {5, 96, 192, 192, 4},  // count past the cells
        {3, 96, 192, 100, 1},  // second row missing: the rest of column 0 is gone
        {9, 10, 30, 29, 2},    // third row one pixel short
        {9, 10, 0, 0, 0},      // nothing decoded
        {7500, 256, 100, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TilesInPicture(c.count, c.size, c.width, c.height), c.inside) << c.count;
}

TEST(LibraryFormat, TileSizeBarMaximum) {
    const struct {
        int size, maximum;
    } cases[] = {{60, 72}, {72, 84}, {96, 112}, {128, 152}, {256, 304}};
    for (const auto& c : cases)
        EXPECT_EQ(TileSizeBarMaximum(c.size), c.maximum) << c.size;
}

// For 450 tiles of 72 at quality 80: side 21 gives 1512 pixels, (1512 / 976.56) squared times 3 is
// about 7.19, divided by Q = 9.012 gives 0.798.
TEST(LibraryFormat, SizeEstimate) {
    EXPECT_EQ(EstimateQ(100), 3.088f);
    EXPECT_EQ(EstimateQ(80), static_cast<float>(32.708 - 0.2962 * 80));
    EXPECT_NEAR(EstimateLibraryMegabytes(450, 72, 80), 0.798, 0.001);
    // 7500 pictures of 256 pixels at quality 100: 87 * 256 = 22272 pixels square.
    const double edge = 22272 / 976.56;
    EXPECT_NEAR(EstimateLibraryMegabytes(7500, 256, 100), edge * edge * 3 / 3.088f, 1e-9);
}

TEST(LibraryFormat, RelayoutKeepsTheTileOrder) {
    const int s = 2;
    Picture sheet;
    // A side of 3 gives a sheet of nine white cells; tile k is filled with blue value k so it can
    // be found after relayout.
    MakeWhiteTileSheet(sheet, 3, s);  // laid out for up to 9 tiles
    for (int k = 0; k < 5; ++k) {
        Picture tile(s, s);
        tile.Fill(static_cast<uint8_t>(k), 0, 0);
        DrawTileIntoCell(sheet, tile, k, 3);
    }
    // Four tiles take SheetSide(4) = 2, a 4 x 4 sheet, and the fifth tile is dropped.
    RelayoutTileSheet(sheet, s, 3, 4);  // four tiles need a 2 x 2 sheet
    ASSERT_EQ(sheet.Width(), 4);
    ASSERT_EQ(sheet.Height(), 4);
    for (int k = 0; k < 4; ++k) {
        const CellOrigin cell = TileCellOrigin(k, s, 2);
        // The +1 offset samples inside the 2-pixel cell, and the blue value must still equal k.
        EXPECT_EQ(sheet.Pixel(static_cast<int>(cell.X) + 1, static_cast<int>(cell.Y) + 1)[0], k);
    }
}

}  // namespace
}  // namespace tz
