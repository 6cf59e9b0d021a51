// Large JPEG pictures are decoded by two decoders at once; the pixels must be those of one
// decoder, whatever the chroma sampling, the height's remainder or the scale.
#include <gtest/gtest.h>
#include <omp.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/Picture.h"
#include "base/Random.h"
#include "imageio/jpeg/JpegFile.h"
#include "imageio/jpeg/JpegRestartPart.h"
#include "libjpeg_encode.h"

namespace tz {
namespace {

struct Sampling {
    const char* Name;
    int Components;
    int LumaH, LumaV;  // luma sampling factors; chroma stays 1 x 1
};

struct Restarts {
    int Rows = 0;  // a restart marker every so many MCU rows
    int Mcus = 0;  // or every so many MCUs
};

// A baseline JPEG of soft gradients with noise, so that every row decodes differently.
std::vector<uint8_t> EncodedPicture(int width, int height, const Sampling& sampling,
                                    const Restarts& restarts = {}) {
    Random random(static_cast<uint64_t>(width) * 31 + height);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * sampling.Components);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < sampling.Components; ++c)
                pixels[(static_cast<size_t>(y) * width + x) * sampling.Components + c] =
                    static_cast<uint8_t>((x * (c + 1) + y * (3 - c)) / 9 + random.Below(40));
    const size_t rowBytes = static_cast<size_t>(width) * sampling.Components;
    return testing::EncodeWithLibjpeg(
        {width, height, sampling.Components, sampling.Components == 3 ? JCS_RGB : JCS_GRAYSCALE, 85,
         sampling.LumaH, sampling.LumaV, restarts.Rows, restarts.Mcus},
        [&](int y) { return &pixels[y * rowBytes]; });
}

Picture Decoded(const std::vector<uint8_t>& bytes, int threads, int minSide) {
    const int before = omp_get_max_threads();
    omp_set_num_threads(threads);
    Picture picture;
    const Status status = ReadJpeg(bytes, picture, minSide);
    omp_set_num_threads(before);
    EXPECT_TRUE(status.ok()) << status.message();
    return picture;
}

void ExpectSameRows(const std::vector<uint8_t>& bytes, int minSide, const std::string& what) {
    const Picture one = Decoded(bytes, 1, minSide);
    const Picture two = Decoded(bytes, 2, minSide);
    ASSERT_FALSE(one.Empty()) << what;
    ASSERT_EQ(one.Width(), two.Width()) << what;
    ASSERT_EQ(one.Height(), two.Height()) << what;
    for (int y = 0; y < one.Height(); ++y)
        ASSERT_EQ(std::memcmp(one.Row(y), two.Row(y), one.RowBytes()), 0) << what << " row " << y;
}

TEST(JpegSplitDecode, TwoDecodersGiveTheRowsOfOne) {
    const Sampling samplings[] = {
        {"4:2:0", 3, 2, 2}, {"4:2:2", 3, 2, 1}, {"4:4:4", 3, 1, 1}, {"grey", 1, 1, 1}};
    // The last one also scaled down to 6/8, where it is split too.
    const struct {
        int Width, Height;
        std::vector<int> MinSides;
    } sizes[] = {{1000, 750, {kJpegFullSize}},
                 {1500, 1409, {kJpegFullSize}},
                 {3001, 1703, {kJpegFullSize, 1100}}};
    for (const Sampling& sampling : samplings) {
        for (const auto& size : sizes) {
            const std::vector<uint8_t> bytes = EncodedPicture(size.Width, size.Height, sampling);
            for (const int minSide : size.MinSides) {
                ExpectSameRows(bytes, minSide,
                               std::string(sampling.Name) + " " + std::to_string(size.Width) + "x" +
                                   std::to_string(size.Height) + " min side " +
                                   std::to_string(minSide));
            }
        }
    }
}

// The lower decoder starts at a restart marker where the intervals are whole MCU rows; the
// others (7 MCUs) and a file whose markers come out of turn go the skipping way.
TEST(JpegSplitDecode, FilesWithRestartMarkersGiveTheRowsOfOne) {
    const struct {
        Sampling Sampled;
        Restarts Markers;
        int Width, Height, MinSide;
    } cases[] = {
        {{"4:2:0", 3, 2, 2}, {8, 0}, 1500, 1409, kJpegFullSize},
        {{"4:2:0", 3, 2, 2}, {1, 0}, 3001, 1703, 1100},
        {{"4:2:0", 3, 2, 2}, {0, 7}, 1500, 1409, kJpegFullSize},
        {{"4:2:2", 3, 2, 1}, {3, 0}, 1500, 1409, kJpegFullSize},
        {{"4:4:4", 3, 1, 1}, {5, 0}, 1500, 1409, kJpegFullSize},
        {{"grey", 1, 1, 1}, {2, 0}, 1500, 1409, kJpegFullSize},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = EncodedPicture(c.Width, c.Height, c.Sampled, c.Markers);
        ExpectSameRows(bytes, c.MinSide,
                       std::string(c.Sampled.Name) + " restart rows " +
                           std::to_string(c.Markers.Rows) + " mcus " +
                           std::to_string(c.Markers.Mcus) + " min side " +
                           std::to_string(c.MinSide));
    }
}

TEST(JpegSplitDecode, RestartMarkersOutOfTurnDecodeAsOneDecoderDoes) {
    std::vector<uint8_t> bytes = EncodedPicture(1500, 1409, {"4:2:0", 3, 2, 2}, {4, 0});
    int seen = 0;
    for (size_t at = bytes.size() / 2; at + 1 < bytes.size(); ++at) {
        if (bytes[at] == 0xFF && bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7) {
            bytes[at + 1] = static_cast<uint8_t>(0xD0 + (bytes[at + 1] - 0xD0 + 3) % 8);
            if (++seen == 2) break;
        }
    }
    ASSERT_EQ(seen, 2);
    ExpectSameRows(bytes, kJpegFullSize, "markers out of turn");
}

TEST(JpegSplitDecode, TheLowerPartLeavesOutWhatFollowsThePicture) {
    const std::vector<uint8_t> bytes = EncodedPicture(1500, 1409, {"4:2:0", 3, 2, 2}, {2, 0});
    std::vector<uint8_t> padded = bytes;
    padded.resize(bytes.size() + (1 << 20), 0);  // a file padded after its end marker
    RestartPart parts[2];
    for (int i = 0; i < 2; ++i) {
        const std::vector<uint8_t>& file = i == 0 ? bytes : padded;
        jpeg_decompress_struct header{};
        jpeg_error_mgr errors{};
        header.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&header);
        jpeg_mem_src(&header, file.data(), static_cast<unsigned long>(file.size()));
        ASSERT_EQ(jpeg_read_header(&header, TRUE), JPEG_HEADER_OK);
        const bool cut = CutAtRestart(file, header, header.image_height / 2, parts[i]);
        jpeg_destroy_decompress(&header);
        ASSERT_TRUE(cut) << i;
    }
    EXPECT_EQ(parts[1].Bytes, parts[0].Bytes);
    EXPECT_EQ(parts[1].FirstRow, parts[0].FirstRow);
    ASSERT_GE(parts[0].Bytes.size(), 2u);
    EXPECT_EQ(parts[0].Bytes[parts[0].Bytes.size() - 2], 0xFF);
    EXPECT_EQ(parts[0].Bytes.back(), 0xD9);
    ExpectSameRows(padded, kJpegFullSize, "padded");
}

TEST(JpegSplitDecode, ATruncatedLargeFileStillFails) {
    // Without restart markers, and with them (the lower decoder then reads a part of its own).
    for (const Restarts markers : {Restarts{}, Restarts{2, 0}}) {
        std::vector<uint8_t> bytes = EncodedPicture(1500, 1409, {"4:2:0", 3, 2, 2}, markers);
        bytes.resize(bytes.size() / 2);
        const int before = omp_get_max_threads();
        for (const int threads : {1, 2}) {
            omp_set_num_threads(threads);
            Picture picture;
            EXPECT_FALSE(ReadJpeg(bytes, picture).ok())
                << threads << " threads, restart rows " << markers.Rows;
            EXPECT_TRUE(picture.Empty());
        }
        omp_set_num_threads(before);
    }
}

}  // namespace
}  // namespace tz
