// Large pictures are JPEG-encoded in strips on all cores; the file must decode to exactly the
// pixels of one encoder's file, keep its EXIF block, and not depend on the number of threads.
#include <gtest/gtest.h>
#include <omp.h>

#include <cstdio>
#include <cstdlib>

#include "base/Random.h"
#include "imageio/ImageIO.h"
#include "imageio/jpeg/JpegFile.h"
#include "imageio_support.h"
#include "libjpeg_encode.h"

namespace tz {
namespace {

using namespace tz::testing;

// Gradients with noise: every block has coefficients of its own.
Picture NoisyPicture(int width, int height, PixelFormat format) {
    // Adds random.Below(48) to every byte of a gradient. The sum wraps through the uint8_t cast,
    // which only adds detail. The seed comes from the size, e.g. 1203 x 1001 gives 1203*7+1001 =
    // 9422, so a size always gets the same noise and both encoders see the same input.
    Picture picture = Gradient(width, height, format);
    Random random(static_cast<uint64_t>(width) * 7 + height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.Row(y);
        for (size_t i = 0; i < picture.RowBytes(); ++i)
            row[i] = static_cast<uint8_t>(row[i] + random.Below(48));
    }
    return picture;
}

// The picture as one libjpeg encoder writes it with the same settings.
Bytes OneEncoder(const Picture& picture, int quality,
                 ChromaSampling chroma = ChromaSampling::Halved) {
    // Bgra32 is handed to libjpeg as BGRX, whose fourth byte libjpeg ignores, so the single
    // encoder also writes three components and leaves alpha out.
    const bool alpha = picture.Format() == PixelFormat::Bgra32;
    const int luma = chroma == ChromaSampling::Full ? 1 : 0;  // 0: libjpeg's 4:2:0
    return EncodeWithLibjpeg({picture.Width(), picture.Height(), picture.BytesPerPixel(),
                              alpha ? JCS_EXT_BGRX : JCS_EXT_BGR, quality, luma, luma},
                             [&](int y) { return picture.Row(y); });
}

// WriteJpeg writes to a FILE*. open_memstream gathers that output in a growing buffer whose
// pointer and size are only final after fclose, so the copy must follow fclose. The buffer is
// released with free.
Bytes Written(const Picture& picture, int quality, const Bytes& exif = {},
              ChromaSampling chroma = ChromaSampling::Halved) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    EXPECT_TRUE(WriteJpeg(picture, memory, quality, exif, chroma).ok());
    std::fclose(memory);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Counts each FF byte followed by D0 to D7. Because scan data stuffs a 00 after every FF byte it
// holds, such pairs inside a scan can only be restart markers.
int RestartMarkers(const Bytes& jpeg) {
    int count = 0;
    for (size_t i = 0; i + 1 < jpeg.size(); ++i)
        count += jpeg[i] == 0xFF && jpeg[i + 1] >= 0xD0 && jpeg[i + 1] <= 0xD7;
    return count;
}

// Sets no thread count, so decoding runs with whatever OpenMP currently allows.
Picture Decoded(const Bytes& jpeg) {
    Picture picture;
    EXPECT_TRUE(ReadJpeg(jpeg, picture).ok());
    return picture;
}

// Equal pixels after decoding show that the strips quantize and code every block as one encoder
// would. The restart markers show that the file really was written in strips.
TEST(JpegStrips, LargePicturesDecodeToTheOneEncoderPixels) {
    const ChromaSampling full = ChromaSampling::Full, halved = ChromaSampling::Halved;
    const struct {
        int width, height;
        PixelFormat format;
        int quality;
        ChromaSampling chroma;
    } cases[] = {
        {1203, 1001, PixelFormat::Bgr24, 80, halved},  // sides no multiples of an MCU or strip
        {1600, 768, PixelFormat::Bgra32, 95, halved},  // whole strips; alpha left out
        {4099, 300, PixelFormat::Bgr24, 30, halved},   // wide, one short strip below the first
        {1203, 1001, PixelFormat::Bgr24, 80, full},
        {33000, 100, PixelFormat::Bgr24, 75, full},  // a strip's MCUs still fit in 16 bits
    };
    // Each case is named by its size and sampling, so a failure shows which one broke.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                     (c.chroma == full ? " 4:4:4" : " 4:2:0"));
        const Picture picture = NoisyPicture(c.width, c.height, c.format);
        const Bytes strips = Written(picture, c.quality, {}, c.chroma);
        EXPECT_GT(RestartMarkers(strips), 0);
        const Picture expected = Decoded(OneEncoder(picture, c.quality, c.chroma));
        const Picture actual = Decoded(strips);
        // Width and height are asserted first, so that a size mismatch stops the case before a
        // byte comparison of two pictures that cannot line up.
        ASSERT_EQ(actual.Width(), c.width);
        ASSERT_EQ(actual.Height(), c.height);
        EXPECT_EQ(Bytes(actual.Data(), actual.Data() + actual.ByteSize()),
                  Bytes(expected.Data(), expected.Data() + expected.ByteSize()));
    }
}

// At 500 x 400 the written file must equal the single encoder's file byte for byte, not only
// decode to the same pixels.
TEST(JpegStrips, SmallPicturesAreOneEncodersFile) {
    const Picture picture = NoisyPicture(500, 400, PixelFormat::Bgr24);
    EXPECT_EQ(Written(picture, 75), OneEncoder(picture, 75));
}

// The files written with one and with three threads must be identical. The saved thread count is
// restored before the comparison, so later tests never inherit three threads, even when the check
// fails.
TEST(JpegStrips, TheFileDoesNotDependOnTheThreads) {
    const Picture picture = NoisyPicture(1100, 1300, PixelFormat::Bgr24);
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    const Bytes alone = Written(picture, 85);
    omp_set_num_threads(3);
    const Bytes together = Written(picture, 85);
    omp_set_num_threads(threads);
    EXPECT_EQ(alone, together);
}

class JpegStripsFile : public TempFolderTest {};

// The EXIF user comment given to SaveJpeg must come back unchanged from the saved file. The file
// must also still load at its full height of 900 rows.
TEST_F(JpegStripsFile, KeepsTheExifBlockOfTheFirstStrip) {
    const Bytes comment = UnicodeComment("S size=0072 number=1225");
    const std::string path = PathOf("large.jpg");
    ASSERT_TRUE(SaveJpeg(NoisyPicture(1300, 900, PixelFormat::Bgr24), path, 90,
                         MakeExifWithUserComment(comment))
                    .ok());
    bool hasExif = false;
    Bytes read;
    ASSERT_TRUE(ReadExifUserComment(path, hasExif, read).ok());
    EXPECT_TRUE(hasExif);
    EXPECT_EQ(read, comment);
    Picture loaded;
    ASSERT_TRUE(LoadPictureFile(path, loaded).ok());
    EXPECT_EQ(loaded.Height(), 900);
}

}  // namespace
}  // namespace tz
