/*
 * Tests saving and loading pictures in every supported format. Fixtures come from the formats' own
 * libraries (libpng, giflib, libtiff, libjpeg-turbo, libwebp) or are hand-built BMPs, so the
 * reader is checked against outside encoders. Other tests cover format choice by extension and by
 * content, damaged, truncated and oversized files, scaled JPEG decoding, and failed writes. A
 * failed write must leave the old file and no temporary files behind. Every test runs in its own
 * temporary folder from TempFolderTest.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>
#include <turbojpeg.h>
#include <webp/encode.h>

#include <csetjmp>
#include <functional>
#include <random>

#include "imageio/ImageIO.h"
#include "imageio_support.h"

namespace tz {
namespace {

using namespace tz::testing;

// ---- Fixtures written with the formats' own libraries ----------------------------------------

Bytes EncodePng(int width, int height, int colorType, int depth, bool interlaced,
                const std::vector<Bytes>& rows, const std::vector<png_color>& palette = {},
                const Bytes& transparency = {}) {
    // Encodes into memory. On any libpng error the jump lands at setjmp and an empty result is
    // returned, which callers check with ASSERT_FALSE(empty).
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng longjmps here on an error during any later call in this function.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // The write callback appends each chunk to `out` through the io pointer; no flush callback is
    // needed for a vector.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t size) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, depth, colorType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A palette and tRNS are set only when given; tRNS holds one alpha value per palette index.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!transparency.empty()) {
        png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()),
                     nullptr);
    }
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (const Bytes& row : rows)
        pointers.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, pointers.data());  // handles the interlace passes
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A GIF of `indexes` (row by row) with a four-colour table; rows are written in `order`.
Bytes EncodeGif(int width, int height, const Bytes& indexes, bool interlaced,
                const std::vector<int>& order, int transparentIndex = -1) {
    // EGifOpen stores &out as UserData; the callback appends to it and returns size to report the
    // whole chunk written.
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* data, int size) {
            auto* o = static_cast<Bytes*>(g->UserData);
            o->insert(o->end(), data, data + size);
            return size;
        },
        &error);
    // The colour table in R, G, B order. Index 3 is a colour distinct from the pure primaries.
    const GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Selects GIF89a, which is needed for the graphics control extension written below.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, map);
    if (transparentIndex >= 0) {
        // Graphics control block: flag 0x01 marks the last byte as a valid transparent index, with
        // a zero delay.
        const GifByteType control[4] = {0x01, 0, 0, static_cast<GifByteType>(transparentIndex)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr);
    // Rows go out in `order`. An interlaced GIF must be written in pass order, so the caller lists
    // the rows as the decoder expects them.
    for (int y : order) {
        Bytes row(indexes.begin() + y * width, indexes.begin() + (y + 1) * width);
        EGifPutLine(gif, row.data(), width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// An 8-bit TIFF of 1 (grey), 3 (RGB) or 4 (RGB + unassociated alpha) samples a pixel.
void WriteTiff(const std::string& path, int width, int height, int samples, const Bytes& pixels) {
    // ASSERT works here because the function returns void.
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    // Two rows per strip, so the 3-row test pictures span two strips.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
    if (samples == 4) {
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    for (int y = 0; y < height; ++y) {
        // `pixels` is row-major with width * samples bytes per row.
        TIFFWriteScanline(tiff, const_cast<uint8_t*>(&pixels[size_t(y * width * samples)]), y, 0);
    }
    TIFFClose(tiff);
}

// Pitch 0 tells libjpeg-turbo the rows are tightly packed. A failed compression gives an empty
// result.
Bytes TurboJpeg(const Bytes& pixels, int width, int height, int pixelFormat, int subsampling,
                int flags) {
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(handle, pixels.data(), width, 0, height, pixelFormat, &jpeg,
                                   &size, subsampling, 95, flags);
    Bytes out = failed ? Bytes() : Bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

// A BMP written by hand, for the variants the program's own writer does not make.
struct BmpVariant {
    const char* name;
    int bitsPerPixel;
    bool topDown;
    // Only 12, 40 and 108 are handled by EncodeBmp; other sizes produce a header layout it does
    // not write.
    uint32_t headerSize;  // 12 (OS/2), 40 or 108
    bool bitFields;
};

// Appends the lowest `bytes` bytes of `value` in little-endian order.
void Put(Bytes& b, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// `picture` may hold only the two colours of kBmpColours when the variant has a palette.
const uint8_t kBmpColours[2][3] = {{255, 0, 0}, {0, 255, 255}};  // B, G, R

// Pixel rows, palette and optional bit masks are laid out by hand so the loader meets variants
// SaveBmp never writes.
Bytes EncodeBmp(const Picture& picture, const BmpVariant& v) {
    const int w = picture.Width(), h = picture.Height(), bpp = v.bitsPerPixel;
    // Rows are padded to a multiple of 32 bits. At 13 pixels wide, 1 bpp gives (13 + 31) / 32 * 4
    // = 4 bytes and 24 bpp gives (312 + 31) / 32 * 4 = 40.
    const uint32_t stride = (uint32_t(w) * bpp + 31) / 32 * 4;
    // Two palette entries, 3 bytes each after an OS/2 12-byte header and 4 bytes (B, G, R,
    // reserved) otherwise.
    const uint32_t paletteBytes = bpp <= 8 ? 2 * (v.headerSize == 12 ? 3 : 4) : 0;
    // With a 40-byte header, the three bit-field masks follow the header as 12 extra bytes. Larger
    // headers hold them inside.
    const uint32_t maskBytes = v.bitFields && v.headerSize == 40 ? 12 : 0;
    const uint32_t offset = 14 + v.headerSize + maskBytes + paletteBytes;
    Bytes b{'B', 'M'};
    // File size, two reserved 16-bit words written as one zero, then the offset of the pixel data.
    Put(b, offset + stride * h, 4);
    Put(b, 0, 4);
    Put(b, offset, 4);
    Put(b, v.headerSize, 4);
    if (v.headerSize == 12) {
        // The OS/2 header has 16-bit width and height, then planes and bits per pixel.
        Put(b, w, 2), Put(b, h, 2), Put(b, 1, 2), Put(b, bpp, 2);
    } else {
        // A negative height marks rows stored top-down.
        Put(b, w, 4), Put(b, v.topDown ? uint32_t(-h) : uint32_t(h), 4), Put(b, 1, 2);
        // Compression 3 means bit fields, 0 means none; then the size of the pixel data.
        Put(b, bpp, 2), Put(b, v.bitFields ? 3 : 0, 4), Put(b, stride * h, 4);
        // 2835 pixels per metre on both axes, then 2 palette colours used (or 0), then 0 important
        // colours.
        Put(b, 2835, 4), Put(b, 2835, 4), Put(b, bpp <= 8 ? 2 : 0, 4), Put(b, 0, 4);
        const uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
        // Fills the rest of a larger header. Bytes 40, 44 and 48 carry the red, green and blue
        // masks when bit fields are on, and everything else, including the alpha mask, is zero.
        for (uint32_t i = 40; i < v.headerSize; i += 4)
            Put(b, i < 52 && v.bitFields ? masks[(i - 40) / 4] : 0, 4);
        if (maskBytes) {
            for (uint32_t m : masks)
                Put(b, m, 4);
        }
    }
    // Palette entries are stored B, G, R with a reserved byte, except in the OS/2 form.
    for (int i = 0; bpp <= 8 && i < 2; ++i) {
        b.insert(b.end(), kBmpColours[i], kBmpColours[i] + 3);
        if (v.headerSize != 12) b.push_back(0);
    }
    for (int row = 0; row < h; ++row) {
        // Bottom-up files store the last picture row first.
        const int y = v.topDown ? row : h - 1 - row;
        Bytes line(stride, 0);
        for (int x = 0; x < w; ++x) {
            const uint8_t* px = picture.Pixel(x, y);
            if (bpp <= 8) {
                // The palette index comes from the blue channel alone, which is 0 only for
                // kBmpColours[1]. The shift puts pixel 0 in the top bits: at 4 bpp pixel 1 takes
                // the low nibble, and at 1 bpp pixel 3 is shifted by 4.
                const int index = px[0] == kBmpColours[1][0] ? 1 : 0;
                line[x * bpp / 8] |= static_cast<uint8_t>(index << (8 - bpp - (x * bpp) % 8));
            } else if (bpp == 16) {
                // 5-5-5 packing with red in bits 10 to 14. The two test colours use only 0 and
                // 255, which map to 0 and 31.
                const uint32_t v16 = (px[2] >> 3) << 10 | (px[1] >> 3) << 5 | (px[0] >> 3);
                line[x * 2] = static_cast<uint8_t>(v16),
                         line[x * 2 + 1] = static_cast<uint8_t>(v16 >> 8);
            } else {
                // 24- and 32-bit pixels copy the picture's B, G, R bytes as stored.
                std::memcpy(&line[size_t(x) * bpp / 8], px, 3);
                if (bpp == 32) line[size_t(x) * 4 + 3] = 0;  // unused byte, often 0
            }
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

// (x * 3 + y) has the parity of x + y, so this is a checkerboard of the two palette colours.
Picture TwoColourPicture(int width, int height) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            std::memcpy(p.Pixel(x, y), kBmpColours[(x * 3 + y) % 2], 3);
    }
    return p;
}

// Expected values are given in the picture's B, G, R channel order; the ASSERTs stop before
// reading outside the picture.
void ExpectPixel(const Picture& p, int x, int y, int b, int g, int r, int tolerance = 0) {
    ASSERT_LT(x, p.Width());
    ASSERT_LT(y, p.Height());
    const uint8_t* px = p.Pixel(x, y);
    EXPECT_NEAR(px[0], b, tolerance) << "blue at " << x << "," << y;
    EXPECT_NEAR(px[1], g, tolerance) << "green at " << x << "," << y;
    EXPECT_NEAR(px[2], r, tolerance) << "red at " << x << "," << y;
}

class ImageIOTest : public TempFolderTest {};

// ---- Writing and reading back ------------------------------------------------------------

TEST_F(ImageIOTest, EachWritableFormatRoundTrips) {
    // Per format: file name, writer, allowed channel difference (non-zero only for JPEG and WebP),
    // and the leading bytes the file must start with.
    const struct {
        const char* name;
        std::function<Status(const Picture&, const std::string&)> save;
        int tolerance;
        Bytes signature;
    } formats[] = {
        {"a.jpg",
         [](const Picture& p, const std::string& f) { return SaveJpeg(p, f, 95); },
         8,
         {0xFF, 0xD8, 0xFF}},
        {"a.png", SavePng, 0, {0x89, 'P', 'N', 'G'}},
        {"a.bmp", SaveBmp, 0, {'B', 'M'}},
        {"a.tif", SaveTiff, 0, {'I', 'I', 42, 0}},
        {"a.webp",
         [](const Picture& p, const std::string& f) { return SaveWebp(p, f, 100); },
         16,
         {'R', 'I', 'F', 'F'}},
    };
    for (const auto& f : formats) {
        for (PixelFormat pixels : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
            SCOPED_TRACE(std::string(f.name) +
                         (pixels == PixelFormat::Bgra32 ? " 32-bit" : " 24-bit"));
            const Picture original = Gradient(37, 23, pixels);  // odd sizes: BMP row padding
            ASSERT_TRUE(f.save(original, PathOf(f.name)).ok());
            const Bytes file = ReadAll(dir / f.name);
            ASSERT_GE(file.size(), f.signature.size());
            EXPECT_TRUE(std::equal(f.signature.begin(), f.signature.end(), file.begin()));
            Picture loaded;
            const Status s = LoadPictureFile(PathOf(f.name), loaded);
            ASSERT_TRUE(s.ok()) << s.message();
            // Loading always yields Bgr24, even when a 32-bit picture was saved.
            EXPECT_EQ(loaded.Format(), PixelFormat::Bgr24);
            EXPECT_LE(MaxDifference(original, loaded), f.tolerance);
        }
    }
}

TEST_F(ImageIOTest, ThirtyTwoBitPicturesAreWrittenWithoutAlpha) {
    Picture p = Gradient(9, 7, PixelFormat::Bgra32);
    ASSERT_TRUE(SavePng(p, PathOf("a.png")).ok());
    const Bytes png = ReadAll(dir / "a.png");
    // Byte 25 is the IHDR colour type: 8 signature bytes, chunk length 4, "IHDR" 4, width 4,
    // height 4 and depth 1 come first.
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_RGB);  // IHDR colour type: RGB, no alpha
    ASSERT_TRUE(SaveBmp(p, PathOf("a.bmp")).ok());
    const Bytes bmp = ReadAll(dir / "a.bmp");
    // Byte 28 is bits per pixel: the 14-byte file header plus size, width, height and planes of
    // the info header.
    EXPECT_EQ(bmp[28], 24);  // bits a pixel
    // A 54-byte header plus 7 rows of 9 * 3 = 27 bytes, each padded to 28.
    EXPECT_EQ(bmp.size(), 54u + 28u * 7u);
}

// Upper- and mixed-case extensions are accepted, and a name without an extension is written as
// JPEG.
TEST_F(ImageIOTest, SavePictureFileChoosesTheFormatByExtension) {
    const Picture p = Gradient(8, 8);
    const struct {
        const char* name;
        Bytes signature;
    } cases[] = {{"a.png", {0x89, 'P'}},          {"a.PNG", {0x89, 'P'}},
                 {"a.bmp", {'B', 'M'}},           {"a.jpg", {0xFF, 0xD8}},
                 {"a.JPEG", {0xFF, 0xD8}},        {"a", {0xFF, 0xD8}},
                 {"a.tif", {'I', 'I', 42, 0}},    {"a.Tiff", {'I', 'I', 42, 0}},
                 {"a.webp", {'R', 'I', 'F', 'F'}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CheckSaveFormat(PathOf(c.name)).ok()) << c.name;
        ASSERT_TRUE(SavePictureFile(p, PathOf(c.name), 80).ok()) << c.name;
        const Bytes file = ReadAll(dir / c.name);
        EXPECT_TRUE(std::equal(c.signature.begin(), c.signature.end(), file.begin())) << c.name;
    }
    // Extensions without a writer, a library's among them (a library needs its header), are
    // refused with the list of those that have one, and nothing is written.
    for (const char* name : {"b.gif", "b.tlc", "b.txt", "b."}) {
        const Status s = SavePictureFile(p, PathOf(name), 80);
        EXPECT_EQ(s.kind(), ErrorKind::Unsupported) << name;
        EXPECT_NE(s.message().find(".jpg .jpeg .png .bmp .tif .tiff .webp"), std::string::npos)
            << s.message();
        // CheckSaveFormat gives the same refusal without touching the disk.
        EXPECT_EQ(CheckSaveFormat(PathOf(name)).message(), s.message());
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    }
}

// Wide enough for libtiff to cut the picture into many strips: every row comes back exactly.
TEST_F(ImageIOTest, TiffOfManyStripsRoundTrips) {
    const Picture original = Gradient(701, 203);
    ASSERT_TRUE(SaveTiff(original, PathOf("strips.tif")).ok());
    Picture loaded;
    ASSERT_TRUE(LoadPictureFile(PathOf("strips.tif"), loaded).ok());
    EXPECT_EQ(MaxDifference(original, loaded), 0);
}

TEST_F(ImageIOTest, WebpRefusesPicturesLargerThanItsFormatHolds) {
    // 16384 exceeds WebP's largest side of 16383, so this must be TooLarge and no file may appear.
    const Picture wide(16384, 1);
    const Status s = SaveWebp(wide, PathOf("wide.webp"), 80);
    EXPECT_EQ(s.kind(), ErrorKind::TooLarge) << s.message();
    EXPECT_FALSE(fs::exists(dir / "wide.webp"));
}

// Marker codes in the order they appear, up to the start of the picture data.
std::vector<int> JpegMarkers(const Bytes& jpeg) {
    std::vector<int> markers;
    size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF && jpeg[i + 1] != 0xDA) {
        markers.push_back(jpeg[i + 1]);
        i += 2 + (jpeg[i + 2] << 8 | jpeg[i + 3]);
    }
    return markers;
}

TEST_F(ImageIOTest, JpegIsBaselineWithThreeComponentsAndExifFirst) {
    const Picture p = Gradient(40, 30);
    const Bytes exif = MakeExifWithUserComment(UnicodeComment("S size=0072 number=1225"));
    ASSERT_TRUE(SaveJpeg(p, PathOf("e.jpg"), 80, exif).ok());
    const Bytes file = ReadAll(dir / "e.jpg");
    const std::vector<int> markers = JpegMarkers(file);
    ASSERT_FALSE(markers.empty());
    // With EXIF given, APP1 must come right after SOI and no JFIF APP0 may be written.
    EXPECT_EQ(markers.front(), 0xE1);  // APP1 straight after the start of image
    EXPECT_EQ(std::count(markers.begin(), markers.end(), 0xE0), 0);
    // Bytes 2 and 3 are the APP1 marker and 4 and 5 its length, so the EXIF identifier sits at 6
    // to 11.
    EXPECT_EQ(Bytes(file.begin() + 6, file.begin() + 12), Bytes({'E', 'x', 'i', 'f', 0, 0}));
    const auto sof = std::find(markers.begin(), markers.end(), 0xC0);
    EXPECT_NE(sof, markers.end()) << "no baseline frame header";
    for (size_t i = 2; i + 9 < file.size(); ++i) {
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {
            // In a SOF0 segment, FF C0 is followed by length 2, precision 1, height 2 and width 2,
            // so i + 9 is the component count.
            EXPECT_EQ(file[i + 9], 3) << "components";
            break;
        }
    }
    ASSERT_TRUE(SaveJpeg(p, PathOf("plain.jpg"), 80).ok());
    // Without EXIF, the first segment is the JFIF APP0.
    EXPECT_EQ(JpegMarkers(ReadAll(dir / "plain.jpg")).front(), 0xE0);  // JFIF
}

TEST_F(ImageIOTest, JpegQualityIsUsed) {
    const Picture p = Gradient(64, 64);
    ASSERT_TRUE(SaveJpeg(p, PathOf("low.jpg"), 5).ok());
    ASSERT_TRUE(SaveJpeg(p, PathOf("high.jpg"), 100).ok());
    // Quality 5 must give less than half the bytes of quality 100.
    EXPECT_LT(fs::file_size(dir / "low.jpg") * 2, fs::file_size(dir / "high.jpg"));
    Picture low, high;
    ASSERT_TRUE(LoadPictureFile(PathOf("low.jpg"), low).ok());
    ASSERT_TRUE(LoadPictureFile(PathOf("high.jpg"), high).ok());
    EXPECT_LT(MaxDifference(p, high), MaxDifference(p, low));
    // Even at quality 100 the colour is subsampled 4:2:0, which the limit of 6 allows for.
    EXPECT_LE(MaxDifference(p, high), 6);  // 4:2:0 colour sampling stays
}

// ---- Reading the variants of each format --------------------------------------------------

TEST_F(ImageIOTest, JpegVariantsAreRead) {
    const int w = 16, h = 16;
    Bytes grey(w * h), cmyk(w * h * 4), rgb(w * h * 3);
    for (int i = 0; i < w * h; ++i) {
        // The grey value depends only on the column: x * 16, so 0, 80 and 240 at columns 0, 5 and
        // 15.
        grey[i] = static_cast<uint8_t>(i % w * 16);
        // Inverted (Adobe) CMYK, as libjpeg-turbo writes it: 255 is no ink.
        const uint8_t inks[4] = {255, 128, 0, 255};
        // 255 cyan and 255 black mean no ink, 128 is half magenta and 0 is full yellow, which
        // gives R 255, G about 128, B 0 as checked below.
        std::memcpy(&cmyk[i * 4], inks, 4);
        const uint8_t colour[3] = {200, 100, 50};  // R, G, B
        std::memcpy(&rgb[i * 3], colour, 3);
    }
    WriteAll(dir / "grey.jpg", TurboJpeg(grey, w, h, TJPF_GRAY, TJSAMP_GRAY, 0));
    WriteAll(dir / "cmyk.jpg", TurboJpeg(cmyk, w, h, TJPF_CMYK, TJSAMP_444, 0));
    WriteAll(dir / "progressive.jpg",
             TurboJpeg(rgb, w, h, TJPF_RGB, TJSAMP_420, TJFLAG_PROGRESSIVE));

    Picture p;
    ASSERT_TRUE(LoadPictureFile(PathOf("grey.jpg"), p).ok());
    for (int x : {0, 5, 15})
        ExpectPixel(p, x, 3, x * 16, x * 16, x * 16, 3);
    ASSERT_TRUE(LoadPictureFile(PathOf("cmyk.jpg"), p).ok());
    ExpectPixel(p, 7, 7, 0, 128, 255, 3);
    ASSERT_TRUE(LoadPictureFile(PathOf("progressive.jpg"), p).ok());
    ExpectPixel(p, 7, 7, 50, 100, 200, 3);

    const Bytes progressive = ReadAll(dir / "progressive.jpg");
    // A progressive file cut at two thirds must fail, and `p`, which still holds the earlier
    // picture, must be emptied.
    WriteAll(dir / "cut.jpg",
             Bytes(progressive.begin(), progressive.begin() + progressive.size() * 2 / 3));
    EXPECT_EQ(LoadPictureFile(PathOf("cut.jpg"), p).kind(), ErrorKind::Corrupt);
    EXPECT_TRUE(p.Empty());
}

// Each case is a 3 x 2 PNG and its expected pixels in reading order.
TEST_F(ImageIOTest, PngVariantsAreRead) {
    const struct {
        const char* name;
        Bytes png;
        uint8_t expected[6][3];  // B, G, R of the 3 x 2 pixels
    } cases[] = {
        {"grey 8-bit",
         EncodePng(3, 2, PNG_COLOR_TYPE_GRAY, 8, false, {{0, 128, 255}, {10, 20, 30}}),
         {{0, 0, 0}, {128, 128, 128}, {255, 255, 255}, {10, 10, 10}, {20, 20, 20}, {30, 30, 30}}},
        {"grey 1-bit",
         EncodePng(3, 2, PNG_COLOR_TYPE_GRAY, 1, false, {{0xA0}, {0x40}}),
         {{255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}}},
        {"RGB 16-bit",
         EncodePng(
             3, 2, PNG_COLOR_TYPE_RGB, 16, false,
             {{0x10, 0x10, 0x20, 0x20, 0x30, 0x30, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0x80},
              {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}}),
         {{0x30, 0x20, 0x10}, {0, 0, 0}, {0x80, 0, 0xFF}, {3, 2, 1}, {6, 5, 4}, {9, 8, 7}}},
        {"palette with a transparent entry",
         EncodePng(3, 2, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1, 2}, {2, 1, 0}},
                   {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}}, {255, 0, 255}),
         {{0, 0, 200}, {255, 255, 255}, {200, 0, 0}, {200, 0, 0}, {255, 255, 255}, {0, 0, 200}}},
        {"RGBA interlaced",
         EncodePng(3, 2, PNG_COLOR_TYPE_RGBA, 8, true,
                   {{1, 2, 3, 255, 9, 9, 9, 0, 40, 50, 60, 255},
                    {7, 8, 9, 255, 0, 0, 0, 0, 90, 80, 70, 255}}),
         {{3, 2, 1}, {255, 255, 255}, {60, 50, 40}, {9, 8, 7}, {255, 255, 255}, {70, 80, 90}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.png.empty());
        WriteAll(dir / "v.png", c.png);
        Picture p;
        const Status s = LoadPictureFile(PathOf("v.png"), p);
        ASSERT_TRUE(s.ok()) << s.message();
        ASSERT_EQ(p.Width(), 3);
        ASSERT_EQ(p.Height(), 2);
        for (int i = 0; i < 6; ++i) {
            ExpectPixel(p, i % 3, i / 3, c.expected[i][0], c.expected[i][1], c.expected[i][2]);
        }
    }
}

TEST_F(ImageIOTest, BmpVariantsAreRead) {
    const BmpVariant variants[] = {
        {"1-bit", 1, false, 40, false},
        {"4-bit", 4, false, 40, false},
        {"8-bit", 8, false, 40, false},
        {"8-bit top-down", 8, true, 40, false},
        {"8-bit OS/2", 8, false, 12, false},
        {"16-bit", 16, false, 40, false},
        {"24-bit", 24, false, 40, false},
        {"24-bit top-down", 24, true, 40, false},
        {"32-bit", 32, false, 40, false},
        {"32-bit masks", 32, false, 40, true},
        {"32-bit V4 header", 32, true, 108, true},
    };
    // 13 pixels wide forces row padding at every bit depth.
    const Picture original = TwoColourPicture(13, 5);
    for (const BmpVariant& v : variants) {
        SCOPED_TRACE(v.name);
        WriteAll(dir / "v.bmp", EncodeBmp(original, v));
        Picture p;
        const Status s = LoadPictureFile(PathOf("v.bmp"), p);
        ASSERT_TRUE(s.ok()) << s.message();
        EXPECT_EQ(MaxDifference(original, p), 0);
    }
    // Full colour rows top-down.
    const Picture gradient = Gradient(7, 6);
    // Full colour top-down rows, beyond the two-colour checkerboard.
    WriteAll(dir / "g.bmp", EncodeBmp(gradient, {"24-bit top-down", 24, true, 40, false}));
    Picture p;
    ASSERT_TRUE(LoadPictureFile(PathOf("g.bmp"), p).ok());
    EXPECT_EQ(MaxDifference(gradient, p), 0);
}

TEST_F(ImageIOTest, GifFramesAreRead) {
    const int w = 5, h = 10;
    Bytes indexes(w * h);
    for (int i = 0; i < w * h; ++i)
        indexes[i] = static_cast<uint8_t>((i / w + i % w) % 4);
    std::vector<int> straight(h);
    for (int y = 0; y < h; ++y)
        straight[y] = y;
    const std::vector<int> interlaced = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};  // the four passes
    // The expected B, G, R of the four colour table entries, which EncodeGif stores as R, G, B.
    const uint8_t colours[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {30, 20, 10}};
    const struct {
        const char* name;
        Bytes gif;
        int transparent;
    } cases[] = {
        {"plain", EncodeGif(w, h, indexes, false, straight), -1},
        {"interlaced", EncodeGif(w, h, indexes, true, interlaced), -1},
        {"transparent index 2", EncodeGif(w, h, indexes, false, straight, 2), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir / "v.gif", c.gif);
        Picture p;
        const Status s = LoadPictureFile(PathOf("v.gif"), p);
        ASSERT_TRUE(s.ok()) << s.message();
        ASSERT_EQ(p.Width(), w);
        ASSERT_EQ(p.Height(), h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int index = indexes[y * w + x];
                // The transparent index is expected as white.
                if (index == c.transparent) {
                    ExpectPixel(p, x, y, 255, 255, 255);
                } else {
                    ExpectPixel(p, x, y, colours[index][0], colours[index][1], colours[index][2]);
                }
            }
        }
    }
}

// 3 x 3 pages with 1, 3 or 4 samples. Stored R, G, B comes back as B, G, R, and an alpha of 0 is
// expected as white.
TEST_F(ImageIOTest, TiffPagesAreRead) {
    const int w = 3, h = 3;
    const struct {
        const char* name;
        int samples;
        Bytes pixels;
        uint8_t expected[9][3];
    } cases[] = {
        {"grey",
         1,
         {0, 100, 255, 1, 2, 3, 4, 5, 6},
         {{0, 0, 0},
          {100, 100, 100},
          {255, 255, 255},
          {1, 1, 1},
          {2, 2, 2},
          {3, 3, 3},
          {4, 4, 4},
          {5, 5, 5},
          {6, 6, 6}}},
        {"RGB",
         3,
         {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27},
         {{3, 2, 1},
          {6, 5, 4},
          {9, 8, 7},
          {12, 11, 10},
          {15, 14, 13},
          {18, 17, 16},
          {21, 20, 19},
          {24, 23, 22},
          {27, 26, 25}}},
        {"RGBA",
         4,
         {1, 2, 3,  255, 9,  9,   9, 0, 7, 8,   9, 255, 10, 20,  30,  255, 0,  0,
          0, 0, 40, 50,  60, 255, 1, 1, 1, 255, 2, 2,   2,  255, 200, 100, 50, 255},
         {{3, 2, 1},
          {255, 255, 255},
          {9, 8, 7},
          {30, 20, 10},
          {255, 255, 255},
          {60, 50, 40},
          {1, 1, 1},
          {2, 2, 2},
          {50, 100, 200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTiff(PathOf("v.tif"), w, h, c.samples, c.pixels);
        Picture p;
        const Status s = LoadPictureFile(PathOf("v.tif"), p);
        ASSERT_TRUE(s.ok()) << s.message();
        for (int i = 0; i < w * h; ++i) {
            ExpectPixel(p, i % w, i / w, c.expected[i][0], c.expected[i][1], c.expected[i][2]);
        }
    }
}

// Takes ownership of a libwebp output buffer: copies it, then frees it with WebPFree.
Bytes WebpBytes(uint8_t* data, size_t size) {
    Bytes out(data, data + size);
    WebPFree(data);
    return out;
}

TEST_F(ImageIOTest, WebpPicturesAreRead) {
    const Picture original = Gradient(64, 48);
    const int stride = static_cast<int>(original.RowBytes());
    uint8_t* data = nullptr;
    // The encoder reads BGR rows at the picture's own row stride.
    size_t size = WebPEncodeLosslessBGR(original.Data(), 64, 48, stride, &data);
    WriteAll(dir / "lossless.webp", WebpBytes(data, size));
    size = WebPEncodeBGR(original.Data(), 64, 48, stride, 95, &data);
    WriteAll(dir / "lossy.webp", WebpBytes(data, size));
    const uint8_t bgra[8] = {10, 20, 30, 255, 40, 50, 60, 0};  // opaque, then transparent
    size = WebPEncodeLosslessBGRA(bgra, 2, 1, 8, &data);
    WriteAll(dir / "alpha.webp", WebpBytes(data, size));

    Picture p;
    ASSERT_TRUE(LoadPictureFile(PathOf("lossless.webp"), p).ok());
    EXPECT_EQ(MaxDifference(original, p), 0);
    ASSERT_TRUE(LoadPictureFile(PathOf("lossy.webp"), p).ok());
    EXPECT_LE(MaxDifference(original, p), 12);
    ASSERT_TRUE(LoadPictureFile(PathOf("alpha.webp"), p).ok());
    ExpectPixel(p, 0, 0, 10, 20, 30);
    // The transparent second pixel is expected as white.
    ExpectPixel(p, 1, 0, 255, 255, 255);
}

// ---- Format detection ----------------------------------------------------------------------

TEST_F(ImageIOTest, FormatComesFromTheExtensionThenFromTheContent) {
    const Picture p = Gradient(64, 48);
    // Each name lies about its content or has none, so the loader must fall back to the file's
    // bytes; JPEG content is allowed a difference of 8.
    ASSERT_TRUE(SaveJpeg(p, PathOf("lib.tlc"), 90).ok());
    ASSERT_TRUE(SavePng(p, PathOf("png.jpg")).ok());
    ASSERT_TRUE(SaveBmp(p, PathOf("bmp.png")).ok());
    ASSERT_TRUE(SaveJpeg(p, PathOf("upper.JPG"), 90).ok());
    ASSERT_TRUE(SavePng(p, PathOf("noextension")).ok());
    for (const char* name : {"lib.tlc", "png.jpg", "bmp.png", "upper.JPG", "noextension"}) {
        Picture loaded;
        const Status s = LoadPictureFile(PathOf(name), loaded);
        ASSERT_TRUE(s.ok()) << name << ": " << s.message();
        EXPECT_LE(MaxDifference(p, loaded), 8) << name;
    }
}

// ---- Bad files -----------------------------------------------------------------------------

Bytes Truncated(const Bytes& b, size_t size) {
    // Never longer than the source.
    return Bytes(b.begin(), b.begin() + std::min(size, b.size()));
}

// The same seed always gives the same bytes, so a failing case can be repeated.
Bytes RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes b(size);
    for (uint8_t& v : b)
        v = static_cast<uint8_t>(random());
    return b;
}

// Small valid files of every readable format, keyed by extension.
std::vector<std::pair<std::string, Bytes>> ValidFiles(const fs::path& dir) {
    const Picture p = Gradient(24, 16);
    EXPECT_TRUE(SaveJpeg(p, (dir / "f.jpg").string(), 90).ok());
    EXPECT_TRUE(SavePng(p, (dir / "f.png").string()).ok());
    EXPECT_TRUE(SaveBmp(p, (dir / "f.bmp").string()).ok());
    Bytes indexes(24 * 16);
    for (size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = static_cast<uint8_t>(i % 4);
    std::vector<int> order(16);
    for (int y = 0; y < 16; ++y)
        order[y] = y;
    Bytes rgb(24 * 16 * 3, 90);
    WriteTiff((dir / "f.tif").string(), 24, 16, 3, rgb);
    uint8_t* data = nullptr;
    // The buffer is freed by WebpBytes in the return list.
    const size_t size = WebPEncodeBGR(p.Data(), 24, 16, static_cast<int>(p.RowBytes()), 80, &data);
    return {{".jpg", ReadAll(dir / "f.jpg")}, {".png", ReadAll(dir / "f.png")},
            {".bmp", ReadAll(dir / "f.bmp")}, {".gif", EncodeGif(24, 16, indexes, false, order)},
            {".tif", ReadAll(dir / "f.tif")}, {".webp", WebpBytes(data, size)}};
}

// A header that claims a huge picture, with no pixels behind it.
std::vector<std::pair<std::string, Bytes>> HugeClaims(const fs::path& dir) {
    std::vector<std::pair<std::string, Bytes>> claims;
    Bytes bmp = EncodeBmp(Picture(2, 2), {"24-bit", 24, false, 40, false});
    for (int i = 0; i < 4; ++i)
        bmp[18 + i] = bmp[22 + i] = static_cast<uint8_t>(70000 >> (8 * i));
    claims.push_back({".bmp", bmp});

    // PNG: only the signature and a 70000 x 70000 header.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Bytes pngBytes;
    png_set_write_fn(
        png, &pngBytes,
        [](png_structp p, png_bytep data, size_t size) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, 70000, 70000, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint8_t someData[8] = {};
    // One 8-byte IDAT of zeros, so the file has a data chunk without the rows the header claims.
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), someData, sizeof someData);
    png_destroy_write_struct(&png, &info);
    claims.push_back({".png", pngBytes});

    // JPEG and GIF sides stop at 65535: 65535 x 65535 is beyond the pixel limit.
    const Picture small = Gradient(8, 8);
    EXPECT_TRUE(SaveJpeg(small, (dir / "small.jpg").string(), 80).ok());
    Bytes jpeg = ReadAll(dir / "small.jpg");
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // SOF0 bytes i + 5 to i + 8 hold height and width, here both 0xFFFF.
            jpeg[i + 5] = jpeg[i + 6] = jpeg[i + 7] = jpeg[i + 8] = 0xFF;  // height, width
            break;
        }
    }
    claims.push_back({".jpg", jpeg});
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Only the low bytes change, so each side becomes 0xFFDC.
            jpeg[i + 6] = jpeg[i + 8] = 0xDC;  // 65500, libjpeg's own limit
            break;
        }
    }
    claims.push_back({".jpeg", jpeg});
    Bytes gif = EncodeGif(2, 1, {0, 1}, false, {0});
    // The GIF signature takes 6 bytes; the little-endian screen width and height follow at 6 to 9.
    gif[6] = gif[7] = gif[8] = gif[9] = 0xFF;  // logical screen 65535 x 65535
    claims.push_back({".gif", gif});

    // TIFF: a directory of 70000 x 70000 with one strip.
    TIFF* tiff = TIFFOpen((dir / "huge.tif").string().c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 70000);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 70000);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    // A single strip claims all rows but holds one raw byte.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 70000);
    uint8_t zero = 0;
    TIFFWriteRawStrip(tiff, 0, &zero, 1);
    TIFFClose(tiff);
    claims.push_back({".tif", ReadAll(dir / "huge.tif")});
    // WebP sides stop at 16384, below the pixel limit.
    return claims;
}

TEST_F(ImageIOTest, BadFilesGiveCleanErrorsAndAnEmptyPicture) {
    struct Case {
        std::string name;
        Bytes content;
        // With ErrorKind::None only a failure is required; any kind is accepted.
        ErrorKind expected;  // None: any failure will do
    };
    std::vector<Case> cases = {{"empty.jpg", {}, ErrorKind::Corrupt},
                               {"empty.tlc", {}, ErrorKind::Corrupt}};
    unsigned seed = 1;
    // Random bytes under every extension, including ones no reader handles.
    for (const char* ext : {".jpg", ".png", ".bmp", ".gif", ".tif", ".webp", ".tlc", ".txt"}) {
        cases.push_back({std::string("garbage") + ext, RandomBytes(3000, seed++), ErrorKind::None});
    }
    for (const auto& [ext, bytes] : ValidFiles(dir)) {
        // From each valid file: half of it, its first 20 bytes, and its first 12 bytes followed by
        // random data.
        cases.push_back({"half" + ext, Truncated(bytes, bytes.size() / 2), ErrorKind::None});
        cases.push_back({"header" + ext, Truncated(bytes, 20), ErrorKind::None});
        // The signature, then garbage.
        Bytes signed_ = Truncated(bytes, 12);
        const Bytes rest = RandomBytes(500, seed++);
        signed_.insert(signed_.end(), rest.begin(), rest.end());
        cases.push_back({"signed" + ext, signed_, ErrorKind::None});
    }
    for (const auto& [ext, bytes] : HugeClaims(dir))
        cases.push_back({"huge" + ext, bytes, ErrorKind::TooLarge});
    // A WebP extended header whose canvas is 40000 x 40000, with no picture.
    Bytes webp{'R', 'I', 'F', 'F', 22, 0, 0, 0, 'W', 'E', 'B', 'P',
               'V', 'P', '8', 'X', 10, 0, 0, 0, 0,   0,   0,   0};
    for (int i = 0; i < 2; ++i)
        Put(webp, 40000 - 1, 3);
    cases.push_back({"canvas.webp", webp, ErrorKind::None});

    for (const Case& c : cases) {
        WriteAll(dir / c.name, c.content);
        // Starts non-empty so the test can see that every failure empties the picture.
        Picture p = Gradient(3, 3);
        const Status s = LoadPictureFile(PathOf(c.name), p);
        EXPECT_FALSE(s.ok()) << c.name;
        if (c.expected != ErrorKind::None) {
            EXPECT_EQ(s.kind(), c.expected) << c.name << ": " << s.message();
        }
        // Every error message must name the file.
        EXPECT_NE(s.message().find(c.name), std::string::npos) << s.message();
        EXPECT_TRUE(p.Empty()) << c.name;
    }

    Picture p = Gradient(3, 3);
    EXPECT_EQ(LoadPictureFile(PathOf("missing.jpg"), p).kind(), ErrorKind::NotFound);
    EXPECT_TRUE(p.Empty());
    p = Gradient(3, 3);
    fs::create_directories(dir / "folder.jpg");
    // A directory with a picture name is Unreadable, not NotFound.
    EXPECT_EQ(LoadPictureFile(PathOf("folder.jpg"), p).kind(), ErrorKind::Unreadable);
    EXPECT_TRUE(p.Empty());
}

// Damaged copies of valid files either load whole or fail with an empty picture; the sanitizer
// build turns any read outside the data into a failure.
TEST_F(ImageIOTest, DamagedFilesNeverCrash) {
    // A fixed seed makes the damage the same on every run.
    std::mt19937 random(20240506);
    for (const auto& [ext, bytes] : ValidFiles(dir)) {
        for (int round = 0; round < 60; ++round) {
            Bytes damaged = bytes;
            // Overwrites 1 to 8 random bytes, and every third round also cuts the file to a random
            // shorter length.
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips; ++i)
                damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
            if (round % 3 == 0) damaged.resize(random() % damaged.size());
            WriteAll(dir / ("d" + ext), damaged);
            Picture p;
            const Status s = LoadPictureFile(PathOf("d" + ext), p);
            // Success must always come with a picture and failure without one.
            EXPECT_EQ(s.ok(), !p.Empty()) << ext << " round " << round << ": " << s.message();
        }
    }
}

// ---- Scaled decoding -----------------------------------------------------------------------

TEST_F(ImageIOTest, ScaledLoadingKeepsBothSidesAtLeastMinSide) {
    const Picture p = Gradient(800, 600);
    ASSERT_TRUE(SaveJpeg(p, PathOf("big.jpg"), 85).ok());
    ASSERT_TRUE(SavePng(p, PathOf("big.png")).ok());
    const struct {
        const char* name;
        int minSide, width, height;
    } cases[] = {
        {"big.jpg", 0, 100, 75},     {"big.jpg", 75, 100, 75},   {"big.jpg", 76, 200, 150},
        {"big.jpg", 100, 200, 150},  {"big.jpg", 226, 400, 300}, {"big.jpg", 600, 800, 600},
        {"big.jpg", 5000, 800, 600}, {"big.png", 100, 800, 600},
    };
    for (const auto& c : cases) {
        Picture loaded;
        const Status s = LoadPictureFileScaled(PathOf(c.name), loaded, c.minSide);
        ASSERT_TRUE(s.ok()) << s.message();
        EXPECT_EQ(loaded.Width(), c.width) << c.name << " minSide " << c.minSide;
        EXPECT_EQ(loaded.Height(), c.height) << c.name << " minSide " << c.minSide;
    }
    Picture quarter;
    ASSERT_TRUE(LoadPictureFileScaled(PathOf("big.jpg"), quarter, 150).ok());
    // minSide 150 picks 1/4 (1/8 gives 75), so pixel (100, 50) matches the original's (400, 200)
    // within JPEG loss.
    ExpectPixel(quarter, 100, 50, p.Pixel(400, 200)[0], p.Pixel(400, 200)[1], p.Pixel(400, 200)[2],
                8);
}

// ---- Failed writes -------------------------------------------------------------------------

TEST_F(ImageIOTest, AFailedWriteKeepsTheOldFile) {
    const Picture p = Gradient(10, 10);
    const Bytes old = {'o', 'l', 'd'};
    // Placeholder files that each failing save targets and must leave untouched.
    for (const char* name : {"keep.jpg", "keep.png", "keep.bmp"})
        WriteAll(dir / name, old);
    fs::create_directories(dir / "folder.jpg");

    const struct {
        const char* what;
        Status status;
        ErrorKind expected;
    } cases[] = {
        {"missing folder", SaveJpeg(p, PathOf("missing/a.jpg"), 80), ErrorKind::WriteFailed},
        {"a folder of that name", SavePictureFile(p, PathOf("folder.jpg"), 80),
         ErrorKind::WriteFailed},
        {"too wide for JPEG", SaveJpeg(Gradient(66000, 1), PathOf("keep.jpg"), 80),
         ErrorKind::TooLarge},
        {"quality 101", SaveJpeg(p, PathOf("keep.jpg"), 101), ErrorKind::InvalidArgument},
        {"EXIF block too large", SaveJpeg(p, PathOf("keep.jpg"), 80, Bytes(70000, 1)),
         ErrorKind::InvalidArgument},
        {"empty picture", SavePng(Picture(), PathOf("keep.png")), ErrorKind::InvalidArgument},
        {"empty picture", SaveBmp(Picture(), PathOf("keep.bmp")), ErrorKind::InvalidArgument},
    };
    // The saves already ran while the table was built; only their results are checked here.
    for (const auto& c : cases)
        EXPECT_EQ(c.status.kind(), c.expected) << c.what << ": " << c.status.message();
    for (const char* name : {"keep.jpg", "keep.png", "keep.bmp"})
        EXPECT_EQ(ReadAll(dir / name), old) << name;
    EXPECT_TRUE(fs::is_directory(dir / "folder.jpg"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // Nothing else: no temporary files left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);

    // A valid save then replaces keep.jpg, so the file itself was never the obstacle.
    ASSERT_TRUE(SaveJpeg(p, PathOf("keep.jpg"), 80).ok());
    EXPECT_NE(ReadAll(dir / "keep.jpg"), old);
}

}  // namespace
}  // namespace tz
