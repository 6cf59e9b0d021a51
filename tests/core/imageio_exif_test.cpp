/*
 * Checks that the EXIF user comment can be read back from JPEG files and that the EXIF orientation
 * is applied when a picture loads. Each test builds a block with MakeExifWithUserComment or
 * ExifBuilder, embeds it with SaveJpeg, then reads it back through ReadExifUserComment or
 * LoadPictureFile. libexif is used on its own as a second reader of the same bytes. The damage
 * tests cut the block short or patch fields at offsets found inside the built block. They expect
 * Corrupt with the output comment emptied, while the picture pixels still load.
 */
#include <gtest/gtest.h>
#include <libexif/exif-data.h>

#include <memory>

#include "imageio/ImageIO.h"
#include "imageio_support.h"

namespace tz {
namespace {

using namespace tz::testing;

// Every test gets its own empty temporary folder from TempFolderTest. ReadBack always writes
// e.jpg, so each call replaces the previous file, and a later LoadPictureFile of e.jpg sees the
// block from the most recent call.
class ExifTest : public TempFolderTest {
  protected:
    // Writes a small JPEG carrying `exif` and reads its user comment back.
    Status ReadBack(const Bytes& exif, bool& hasExif, Bytes& comment) {
        const std::string path = PathOf("e.jpg");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function. A failed
        // save is still reported, and the read then runs on whatever file exists.
        EXPECT_TRUE(SaveJpeg(Gradient(16, 16), path, 80, exif).ok());
        return ReadExifUserComment(path, hasExif, comment);
    }
};

// 8 bytes of "UNICODE\0", then 23 characters at two bytes each (46), then a two-byte zero, giving
// 56 in all.
const Bytes kLibraryComment = UnicodeComment("S size=0072 number=1225");

TEST_F(ExifTest, UserCommentBlockHoldsExactlyTheBytes) {
    // Guards the size that the libexif component count below relies on.
    ASSERT_EQ(kLibraryComment.size(), 56u);
    const Bytes block = MakeExifWithUserComment(kLibraryComment);
    ASSERT_GE(block.size(), 6u);
    // An APP1 EXIF payload starts with this six-byte identifier; the TIFF header follows at offset
    // 6.
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 6), Bytes({'E', 'x', 'i', 'f', 0, 0}));
    // libexif itself finds the tag, UNDEFINED, in the Exif sub-directory, with the same bytes.
    std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(exif_data_new(), exif_data_unref);
    // With this option off, libexif does not add or repair entries while loading, so the entry
    // seen is exactly the stored one.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), block.data(), static_cast<unsigned>(block.size()));
    // ifd[EXIF_IFD_EXIF] is the sub-directory reached through the Exif pointer in IFD0, not IFD0
    // itself.
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_EXIF], EXIF_TAG_USER_COMMENT);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->format, EXIF_FORMAT_UNDEFINED);
    // UNDEFINED has one byte per component, so the component count equals the byte length.
    EXPECT_EQ(entry->components, 56u);
    EXPECT_EQ(Bytes(entry->data, entry->data + entry->size), kLibraryComment);
}

// Each case gives the bytes handed to SaveJpeg, whether an EXIF block should be reported, and the
// exact comment bytes expected. An empty block means SaveJpeg is given no EXIF.
TEST_F(ExifTest, UserCommentsRoundTrip) {
    // An 8-byte character-code header, "ASCII" padded with three zeros, followed by two text
    // bytes.
    const Bytes ascii = {'A', 'S', 'C', 'I', 'I', 0, 0, 0, 'h', 'i'};
    const struct {
        const char* name;
        Bytes exif;
        bool hasExif;
        Bytes comment;
    } cases[] = {
        {"library header", MakeExifWithUserComment(kLibraryComment), true, kLibraryComment},
        {"short ASCII comment", MakeExifWithUserComment(ascii), true, ascii},
        {"empty comment", MakeExifWithUserComment({}), true, {}},
        {"camera, Intel order, no comment", ExifBuilder(EXIF_BYTE_ORDER_INTEL).Build(), true, {}},
        {"camera, Motorola order, no comment",
         ExifBuilder(EXIF_BYTE_ORDER_MOTOROLA).Build(),
         true,
         {}},
        {"camera, Motorola order, comment",
         ExifBuilder(EXIF_BYTE_ORDER_MOTOROLA).Orientation(6).UserComment(kLibraryComment).Build(),
         true, kLibraryComment},
        {"no EXIF at all", {}, false, {}},
    };
    for (const auto& c : cases) {
        // Both outputs start with the wrong values, so the test shows that ReadExifUserComment
        // sets hasExif and replaces comment, clearing it when there is none.
        bool hasExif = !c.hasExif;
        Bytes comment = {1, 2, 3};
        const Status s = ReadBack(c.exif, hasExif, comment);
        EXPECT_TRUE(s.ok()) << c.name << ": " << s.message();
        EXPECT_EQ(hasExif, c.hasExif) << c.name;
        EXPECT_EQ(comment, c.comment) << c.name;
    }
}

// Builds a file with SOI, APP0, an XMP APP1 and then the EXIF APP1, to show the reader walks past
// APP1 segments that are not EXIF.
TEST_F(ExifTest, CommentIsFoundBehindOtherMarkers) {
    // A JFIF marker and an XMP APP1 before the EXIF block.
    ASSERT_TRUE(SaveJpeg(Gradient(8, 8), PathOf("plain.jpg"), 80).ok());
    const Bytes plain = ReadAll(dir / "plain.jpg");
    const std::string xmp = "http://ns.adobe.com/xap/1.0/";
    // 2 bytes of SOI plus an 18-byte APP0 segment (marker, 2-byte length, 14-byte body) make 20.
    Bytes file(plain.begin(), plain.begin() + 20);  // SOI and the JFIF marker
    // file[3] is the second byte of the first marker, which must be APP0 for the 20-byte split to
    // hold.
    ASSERT_EQ(file[3], 0xE0);
    // The big-endian length counts itself (2), the namespace string (28) and its terminating zero,
    // so 31, which fits in the low byte.
    file.insert(file.end(), {0xFF, 0xE1, 0, static_cast<uint8_t>(xmp.size() + 3)});
    file.insert(file.end(), xmp.begin(), xmp.end());
    file.push_back(0);
    const Bytes exif = MakeExifWithUserComment(kLibraryComment);
    // Big-endian segment length: the block plus the two length bytes, split into high and low
    // byte.
    file.insert(file.end(), {0xFF, 0xE1, static_cast<uint8_t>((exif.size() + 2) >> 8),
                             static_cast<uint8_t>(exif.size() + 2)});
    file.insert(file.end(), exif.begin(), exif.end());
    // The rest of the plain JPEG after its APP0 (tables, frame, scan) follows unchanged, so the
    // file still decodes.
    file.insert(file.end(), plain.begin() + 20, plain.end());
    WriteAll(dir / "markers.jpg", file);
    bool hasExif = false;
    Bytes comment;
    ASSERT_TRUE(ReadExifUserComment(PathOf("markers.jpg"), hasExif, comment).ok());
    EXPECT_TRUE(hasExif);
    EXPECT_EQ(comment, kLibraryComment);
    Picture p;
    // The picture loader must also step over the extra segments.
    EXPECT_TRUE(LoadPictureFile(PathOf("markers.jpg"), p).ok());
}

// Tries every prefix of the block, from empty up to one byte short of complete.
TEST_F(ExifTest, EveryTruncationOfTheBlockIsCaught) {
    const Bytes block = MakeExifWithUserComment(kLibraryComment);
    for (size_t size = 0; size < block.size(); ++size) {
        bool hasExif = true;
        Bytes comment;
        const Status s = ReadBack(Bytes(block.begin(), block.begin() + size), hasExif, comment);
        // Below 6 bytes the "Exif\0\0" identifier is incomplete, so the reader reports no EXIF and
        // success. From 6 bytes on, the TIFF structure is cut and must give Corrupt.
        if (size < 6) {  // no longer an EXIF block at all
            EXPECT_TRUE(s.ok()) << size;
            EXPECT_FALSE(hasExif) << size;
        } else {
            EXPECT_EQ(s.kind(), ErrorKind::Corrupt) << size;
        }
        // The comment stays empty in every case, including the Corrupt ones.
        EXPECT_TRUE(comment.empty()) << size;
    }
}

// Little-endian writes, matching the Intel byte order of the blocks that MakeExifWithUserComment
// builds; 129 and 130 read the same way.
void Set16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v), b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Set32(Bytes& b, size_t at, uint32_t v) {
    Set16(b, at, static_cast<uint16_t>(v)), Set16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// Each damage changes one field of a valid block and expects Corrupt, an empty comment and a
// picture that still loads.
TEST_F(ExifTest, HostileBlocksGiveCorrupt) {
    const Bytes block = MakeExifWithUserComment(kLibraryComment);
    // The layout this test damages: TIFF header at 6 (Intel order), IFD0 at 6 + 8 with the one
    // Exif pointer entry, the Exif directory right after it with the one comment entry.
    const size_t tiff = 6, ifd0 = tiff + 8, pointer = ifd0 + 2;
    // The ASSERTs stop the test if the block layout differs from the one the offsets below assume.
    ASSERT_EQ(Bytes(block.begin() + tiff, block.begin() + tiff + 2), Bytes({'I', 'I'}));
    // Only the low byte of IFD0's entry count is checked; it must be 1.
    ASSERT_EQ(block[ifd0], 1);
    // 0x8769 is the Exif IFD pointer tag. An IFD entry is tag(2), type(2), count(4), value or
    // offset(4), which is why pointer + 8 is the value field.
    ASSERT_EQ(block[pointer] | block[pointer + 1] << 8, 0x8769);
    // The pointer value is an offset from the TIFF header; only its low 16 bits are read, which is
    // enough for a block this small.
    const size_t exifDir = tiff + (block[pointer + 8] | block[pointer + 9] << 8);
    // The Exif directory's 2-byte entry count comes first, so the comment entry starts 2 bytes in.
    // 0x9286 is the UserComment tag.
    const size_t comment = exifDir + 2;
    ASSERT_EQ(block[comment] | block[comment + 1] << 8, 0x9286);

    const struct {
        const char* name;
        size_t at;
        int bytes;
        uint32_t value;
    } damages[] = {
        {"unknown byte order", tiff, 2, 0x5858},
        {"not 42", tiff + 2, 2, 43},
        {"IFD0 far outside", tiff + 4, 4, 0xFFFFFFF0},
        {"IFD0 at the last byte", tiff + 4, 4, static_cast<uint32_t>(block.size() - tiff - 1)},
        {"too many entries", ifd0, 2, 0xFFFF},
        {"Exif pointer outside", pointer + 8, 4, 0x7FFFFFFF},
        {"Exif pointer of type ASCII", pointer + 2, 2, 2},
        {"Exif pointer with two values", pointer + 4, 4, 2},
        {"comment count wraps", comment + 4, 4, 0xFFFFFFFF},
        {"comment one byte too long", comment + 4, 4, 57},
        {"comment data outside", comment + 8, 4, static_cast<uint32_t>(block.size())},
        {"comment of unknown type", comment + 2, 2, 99},
        {"comment as 2^30 doubles", comment + 2, 2, 12},
    };
    for (const auto& d : damages) {
        Bytes damaged = block;
        if (d.bytes == 2) Set16(damaged, d.at, static_cast<uint16_t>(d.value));
        if (d.bytes == 4) Set32(damaged, d.at, d.value);
        // Type 12 is DOUBLE at 8 bytes each, so a count of 2^30 claims 2^33 bytes, which wraps to
        // 0 in 32-bit arithmetic. The table can set only one field, so the count is patched here.
        if (std::string(d.name) == "comment as 2^30 doubles") Set32(damaged, comment + 4, 1u << 30);
        bool hasExif = false;
        Bytes text;
        const Status s = ReadBack(damaged, hasExif, text);
        EXPECT_EQ(s.kind(), ErrorKind::Corrupt) << d.name;
        EXPECT_TRUE(text.empty()) << d.name;
        // The picture itself still loads: a damaged EXIF block costs only the orientation.
        Picture p;
        // ReadBack has just written e.jpg with the damaged block, so this loads the damaged file.
        EXPECT_TRUE(LoadPictureFile(PathOf("e.jpg"), p).ok()) << d.name;
    }

    // Another tag instead of the comment: a readable block without a comment.
    Bytes other = block;
    // Changes the comment entry's tag to another tag number. The block stays well formed but no
    // longer holds a user comment, which is success with an empty comment.
    Set16(other, comment, 0x9287);
    bool hasExif = false;
    Bytes text;
    EXPECT_TRUE(ReadBack(other, hasExif, text).ok());
    EXPECT_TRUE(hasExif);
    EXPECT_TRUE(text.empty());
}

// A missing file gives NotFound and clears hasExif. A PNG and an empty file are not JPEG and give
// Corrupt.
TEST_F(ExifTest, FilesThatAreNoJpegOrAreCutOff) {
    bool hasExif = true;
    Bytes comment;
    EXPECT_EQ(ReadExifUserComment(PathOf("missing.jpg"), hasExif, comment).kind(),
              ErrorKind::NotFound);
    EXPECT_FALSE(hasExif);
    ASSERT_TRUE(SavePng(Gradient(4, 4), PathOf("a.png")).ok());
    EXPECT_EQ(ReadExifUserComment(PathOf("a.png"), hasExif, comment).kind(), ErrorKind::Corrupt);
    WriteAll(dir / "empty.tlc", {});
    EXPECT_EQ(ReadExifUserComment(PathOf("empty.tlc"), hasExif, comment).kind(),
              ErrorKind::Corrupt);

    // Cut inside the EXIF marker: the marker claims more than the file holds.
    ASSERT_TRUE(
        SaveJpeg(Gradient(8, 8), PathOf("a.jpg"), 80, MakeExifWithUserComment(kLibraryComment))
            .ok());
    const Bytes file = ReadAll(dir / "a.jpg");
    // Sizes 3 and 5 end inside the first marker's header; 30 and 100 end inside the EXIF segment,
    // whose length field then claims more bytes than exist.
    for (size_t size : {size_t{3}, size_t{5}, size_t{30}, size_t{100}}) {
        WriteAll(dir / "cut.jpg", Bytes(file.begin(), file.begin() + size));
        // Starts non-empty each round so the test can see the comment cleared on failure.
        comment = {9};
        EXPECT_EQ(ReadExifUserComment(PathOf("cut.jpg"), hasExif, comment).kind(),
                  ErrorKind::Corrupt)
            << size;
        EXPECT_TRUE(comment.empty());
    }
    // Cut after the EXIF block: the comment is all there.
    WriteAll(dir / "cut.jpg", Bytes(file.begin(), file.begin() + 200));
    // The cut falls after the EXIF segment; reading the comment succeeds even though the picture
    // data is missing.
    EXPECT_TRUE(ReadExifUserComment(PathOf("cut.jpg"), hasExif, comment).ok());
    EXPECT_EQ(comment, kLibraryComment);
}

TEST_F(ExifTest, OversizedCommentsGiveNoBlock) {
    // A JPEG segment length is 16 bits, so 70000 comment bytes cannot fit and the builder returns
    // an empty block. 60000 still fits and must round-trip whole.
    EXPECT_TRUE(MakeExifWithUserComment(Bytes(70000, 'x')).empty());
    const Bytes large(60000, 'x');
    bool hasExif = false;
    Bytes comment;
    ASSERT_TRUE(ReadBack(MakeExifWithUserComment(large), hasExif, comment).ok());
    EXPECT_EQ(comment, large);
}

// ---- Orientation -----------------------------------------------------------------------------

// A 2 x 3 grey picture with the values a b / c d / e f; grey survives JPEG's colour sampling.
Picture SixGreys() {
    // Each grey value goes to all three channels; i % 2 is the column and i / 2 the row, giving a
    // b / c d / e f.
    Picture p(2, 3);
    const uint8_t values[6] = {0, 50, 100, 150, 200, 250};
    for (int i = 0; i < 6; ++i)
        std::memset(p.Pixel(i % 2, i / 2), values[i], 3);
    return p;
}

// Each case gives the expected upright size and values. Orientations 5 to 8 swap the sides. For 6
// (turn clockwise), the stored left column a c e becomes the top row read upward (e c a), and b d
// f becomes f d b.
TEST_F(ExifTest, OrientationTurnsThePictureUpright) {
    enum { a = 0, b = 50, c = 100, d = 150, e = 200, f = 250 };
    const struct {
        int orientation, width, height;
        std::vector<int> rows;  // the upright picture, row by row
    } cases[] = {
        {1, 2, 3, {a, b, c, d, e, f}}, {2, 2, 3, {b, a, d, c, f, e}},
        {3, 2, 3, {f, e, d, c, b, a}}, {4, 2, 3, {e, f, c, d, a, b}},
        {5, 3, 2, {a, c, e, b, d, f}}, {6, 3, 2, {e, c, a, f, d, b}},
        {7, 3, 2, {f, d, b, e, c, a}}, {8, 3, 2, {b, d, f, a, c, e}},
        {9, 2, 3, {a, b, c, d, e, f}},  // not a valid value: as stored
    };
    // Both byte orders, so the orientation SHORT must be decoded in either order.
    for (ExifByteOrder order : {EXIF_BYTE_ORDER_INTEL, EXIF_BYTE_ORDER_MOTOROLA}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("orientation " + std::to_string(c.orientation));
            const Bytes exif = ExifBuilder(order).Orientation(c.orientation).Build();
            ASSERT_TRUE(SaveJpeg(SixGreys(), PathOf("o.jpg"), 100, exif).ok());
            Picture p;
            ASSERT_TRUE(LoadPictureFile(PathOf("o.jpg"), p).ok());
            ASSERT_EQ(p.Width(), c.width);
            ASSERT_EQ(p.Height(), c.height);
            for (int i = 0; i < c.width * c.height; ++i) {
                const uint8_t* px = p.Pixel(i % c.width, i / c.width);
                // Only green is compared, since all channels hold the same grey; 6 levels allow
                // for JPEG loss at quality 100.
                EXPECT_NEAR(px[1], c.rows[i], 6) << "pixel " << i;
            }
        }
    }
}

TEST_F(ExifTest, ScaledLoadingIsUprightToo) {
    // Orientation 6 on a 400 x 200 picture makes it upright as 200 x 400. With minSide 50, the 1/8
    // scale (50 x 25) is too small and 1/4 gives 100 x 50, which turns into 50 x 100.
    const Bytes exif = ExifBuilder(EXIF_BYTE_ORDER_INTEL).Orientation(6).Build();
    ASSERT_TRUE(SaveJpeg(Gradient(400, 200), PathOf("o.jpg"), 90, exif).ok());
    Picture p;
    ASSERT_TRUE(LoadPictureFileScaled(PathOf("o.jpg"), p, 50).ok());
    EXPECT_EQ(p.Width(), 50);
    EXPECT_EQ(p.Height(), 100);
}

}  // namespace
}  // namespace tz
