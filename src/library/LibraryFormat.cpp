/*
 * Builds and reads the text header that a library file keeps in its EXIF user comment, and maps
 * tile numbers to cells of the TileSheet. Writing runs FormatLibraryHeader, then MakeUserComment.
 * Reading runs UserCommentText, ParseLibraryHeader, then ValidateLibraryHeader; a comment that
 * cannot be read gives an empty text, which ParseLibraryHeader refuses as Corrupt. SheetSide is
 * the one rule for the sheet's edge, and TileCellOrigin, TilesInPicture and CountThatFitsCells all
 * build on it.
 */
#include "library/LibraryFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Rounding.h"

namespace tz {
namespace {

constexpr size_t kCodeBytes = 8;  // the character code in front of every user comment

// Always reads eight bytes, so callers must first check that the comment is longer than
// kCodeBytes, as UserCommentText does.
bool CodeIs(const std::vector<uint8_t>& comment, const char (&code)[kCodeBytes + 1]) {
    return std::memcmp(comment.data(), code, kCodeBytes) == 0;
}

char AsciiOrMark(unsigned value) {
    return value < 0x80 ? static_cast<char>(value) : '?';
}

std::string Utf16LeText(const std::vector<uint8_t>& comment) {
    std::string text;
    // The test i + 1 < size makes sure both bytes of a unit exist, so an odd trailing byte is
    // dropped.
    for (size_t i = kCodeBytes; i + 1 < comment.size(); i += 2) {
        const unsigned unit = comment[i] | (comment[i + 1] << 8);
        if (unit == 0) break;
        text += AsciiOrMark(unit);
    }
    return text;
}

std::string EightBitText(const std::vector<uint8_t>& comment) {
    std::string text;
    for (size_t i = kCodeBytes; i < comment.size() && comment[i] != 0; ++i)
        text += AsciiOrMark(comment[i]);
    return text;
}

// Four decimal digits starting at the 1-based character position `first`.
bool ReadFourDigits(const std::string& text, size_t first, int& value) {
    // Needs 0-based positions first-1 to first+2: for first = 8 the shortest text accepted has 11
    // characters.
    if (text.size() < first + 3) return false;
    value = 0;
    // The value is built up as the digits are read, so after a false return it holds a partial
    // number; ParseLibraryHeader reads into a local copy for this reason.
    for (size_t i = first - 1; i < first + 3; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

Status NotDecimal(const std::string& text, const char* what) {
    return Status::Error(ErrorKind::InvalidArgument,
                         "'" + text + "' is not a valid library header: " + what +
                             " is not a four-digit decimal number");
}

}  // namespace

int SheetSide(int tileCount) {
    // Example: 1225 tiles give sqrt(1226) ≈ 35.01, so 35 and exactly 1225 cells; 5 tiles give
    // sqrt(6) ≈ 2.45, so 2 and only 4 cells.
    return Round(std::sqrt(static_cast<double>(tileCount) + 1.0));
}

std::string FormatLibraryHeader(const LibraryHeader& header) {
    char text[64];
    // %4.4d pads each number to four digits, so 72 becomes "0072" and lands on characters 8 to 11
    // of "S size=0072 number=1225", where ParseLibraryHeader looks.
    std::snprintf(text, sizeof text, "%c size=%4.4d number=%4.4d", header.ShapeLetter,
                  header.TileSize, header.TileCount);
    return text;
}

std::vector<uint8_t> MakeUserComment(const std::string& text) {
    // The code bytes must match what UserCommentText compares against; each char becomes the low
    // byte of a 16-bit unit whose high byte is zero.
    std::vector<uint8_t> comment = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
    for (const char c : text) {
        comment.push_back(static_cast<uint8_t>(c));
        comment.push_back(0);
    }
    // These two bytes form the zero unit at which Utf16LeText stops.
    comment.push_back(0);
    comment.push_back(0);
    return comment;
}

std::string UserCommentText(const std::vector<uint8_t>& comment) {
    if (comment.size() <= kCodeBytes) return {};
    if (CodeIs(comment, "UNICODE\0")) return Utf16LeText(comment);
    if (CodeIs(comment, "ASCII\0\0\0") || CodeIs(comment, "\0\0\0\0\0\0\0\0"))
        return EightBitText(comment);
    return {};
}

Status ParseLibraryHeader(const std::string& text, LibraryHeader& header) {
    if (text.empty()) return Status::Error(ErrorKind::Corrupt, "the library header is empty");
    LibraryHeader parsed;
    parsed.ShapeLetter = text[0];
    if (!ReadFourDigits(text, 8, parsed.TileSize))
        return NotDecimal(text, "the tile size (characters 8 to 11)");
    if (!ReadFourDigits(text, 20, parsed.TileCount))
        return NotDecimal(text, "the tile count (characters 20 to 23)");
    // Assigned only after both numbers have parsed, so a failure leaves `header` as it was.
    header = parsed;
    return Status::Ok();
}

Status ValidateLibraryHeader(const LibraryHeader& header) {
    // Checked before the range test, so a count over 7500 is reported as TooLarge even when the
    // tile size is bad too.
    if (header.TileCount > kMaxLibraryTiles)
        return Status::Error(ErrorKind::TooLarge,
                             "the library has " + std::to_string(header.TileCount) +
                                 " tiles, more than " + std::to_string(kMaxLibraryTiles));
    // Four digits can only give 0 to 9999, so this catches 0000 and sizes from 257 to 9999.
    if (header.TileSize <= 0 || header.TileSize > kMaxTileSize || header.TileCount <= 0)
        return Status::Error(
            ErrorKind::Corrupt,
            "the library header '" + FormatLibraryHeader(header) + "' describes no valid library");
    return Status::Ok();
}

CellOrigin TileCellOrigin(int k, int tileSize, int sheetSide) {
    // Fills column by column: with sheetSide 35 and s 72, tile 36 is in column 1, row 1, at (72,
    // 72). The casts make the multiplication 64-bit.
    return {static_cast<int64_t>(k / sheetSide) * tileSize,
            static_cast<int64_t>(k % sheetSide) * tileSize};
}

bool TileCellInPicture(int k, int tileSize, int sheetSide, int pictureWidth, int pictureHeight) {
    const CellOrigin cell = TileCellOrigin(k, tileSize, sheetSide);
    return cell.X + tileSize <= pictureWidth && cell.Y + tileSize <= pictureHeight;
}

int TilesInPicture(int tileCount, int tileSize, int pictureWidth, int pictureHeight) {
    const int side = SheetSide(tileCount);
    int k = 0;
    // Stops at the first cell that does not fit, so a later cell that would fit is not counted.
    while (k < tileCount && TileCellInPicture(k, tileSize, side, pictureWidth, pictureHeight))
        ++k;
    return k;
}

int CountThatFitsCells(int tileCount) {
    const int side = SheetSide(tileCount);
    // 5 gives side 2 and min(5, 4) = 4; 8 gives side 3 and 8.
    return std::min(tileCount, side * side);
}

int TileSizeBarMaximum(int tileSize) {
    // For s = 72: 1.2 × 72 = 86.4 rounds to 86; 86 / 4 = 21 (integer division), times 4 gives 84.
    return Round(1.2 * tileSize) / 4 * 4;
}

}  // namespace tz
