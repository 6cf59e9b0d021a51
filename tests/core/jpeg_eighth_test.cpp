// Decoding at 1/8 from the DC coefficients must give exactly libjpeg-turbo's own 1/8 pixels, and
// hand every file it cannot decode that way back to libjpeg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "base/Picture.h"
#include "base/Random.h"
#include "imageio/jpeg/JpegFile.h"
#include "imageio/jpeg/JpegHuffman.h"
#include "libjpeg_eighth.h"
#include "libjpeg_encode.h"

namespace tz {
namespace {

using testing::DcOnlyEighth;
using testing::LibjpegEighth;
using Bytes = std::vector<uint8_t>;

struct Sampling {
    const char* Name;
    int Components;    // 1 grey, 3 colour, 4 CMYK
    int LumaH, LumaV;  // luma sampling factors; chroma stays 1 x 1
    bool Progressive = false;
};
constexpr Sampling k420{"4:2:0", 3, 2, 2}, k422{"4:2:2", 3, 2, 1}, k440{"4:4:0", 3, 1, 2},
    k444{"4:4:4", 3, 1, 1}, kGrey{"grey", 1, 1, 1};

// Smooth fields, fine noise and hard edges: codes of every length, large coefficients at
// quality 100, and samples clipped at both ends after the inverse DCT.
Bytes Encoded(int width, int height, const Sampling& sampling, int quality, int restartMcus = 0) {
    Random random(static_cast<uint64_t>(width) * 131 + height * 7 + quality);
    const int components = sampling.Components;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = ((x / 5) + (y / 7)) % 4 == 0;
            for (int c = 0; c < components; ++c) {
                const int smooth = (x * (c + 2) + y * (4 - c)) / 3;
                pixels[(static_cast<size_t>(y) * width + x) * components + c] =
                    static_cast<uint8_t>(edge ? (c == 1 ? 0 : 255)
                                              : smooth + static_cast<int>(random.Below(60)));
            }
        }
    }
    const size_t rowBytes = static_cast<size_t>(width) * components;
    const J_COLOR_SPACE space = components == 1   ? JCS_GRAYSCALE
                                : components == 3 ? JCS_RGB
                                                  : JCS_CMYK;
    return testing::EncodeWithLibjpeg({width, height, components, space, quality, sampling.LumaH,
                                       sampling.LumaV, 0, restartMcus, sampling.Progressive},
                                      [&](int y) { return &pixels[y * rowBytes]; });
}

void ExpectSamePixels(const Picture& expected, const Picture& actual, const std::string& what) {
    ASSERT_FALSE(actual.Empty()) << what << ": not decoded";
    ASSERT_EQ(expected.Width(), actual.Width()) << what;
    ASSERT_EQ(expected.Height(), actual.Height()) << what;
    for (int y = 0; y < expected.Height(); ++y)
        ASSERT_EQ(std::memcmp(expected.Row(y), actual.Row(y), expected.RowBytes()), 0)
            << what << ": row " << y;
}

TEST(JpegEighthScale, GivesLibjpegTurbosPixels) {
    const struct {
        int Width, Height;
    } sizes[] = {{1, 1}, {7, 9}, {16, 16}, {17, 33}, {250, 131}, {641, 479}};
    for (const Sampling& sampling : {k420, k422, k440, k444, kGrey}) {
        for (const auto& size : sizes) {
            for (const int quality : {40, 90, 100}) {
                const Bytes bytes = Encoded(size.Width, size.Height, sampling, quality);
                ExpectSamePixels(LibjpegEighth(bytes), DcOnlyEighth(bytes),
                                 std::string(sampling.Name) + " " + std::to_string(size.Width) +
                                     "x" + std::to_string(size.Height) + " quality " +
                                     std::to_string(quality));
            }
        }
    }
}

TEST(JpegEighthScale, FollowsRestartMarkers) {
    for (const Sampling& sampling : {k420, k422, k444, kGrey}) {
        for (const int interval : {1, 3, 40}) {
            const Bytes bytes = Encoded(333, 201, sampling, 90, interval);
            ExpectSamePixels(
                LibjpegEighth(bytes), DcOnlyEighth(bytes),
                std::string(sampling.Name) + " restart every " + std::to_string(interval));
        }
    }
}

// Flat 8 x 8 blocks of YCbCr input at quality 100 decode to their own Y, Cb and Cr at 1/8, so
// this file takes every pair of chroma values, with a few lumas, through the colour conversion.
TEST(JpegEighthScale, ConvertsEveryChromaPairAsLibjpegTurbo) {
    constexpr int kBlocksAcross = 512, kLumas[] = {0, 90, 128, 255};
    const int width = kBlocksAcross * 8;
    const int height = 65536 * static_cast<int>(std::size(kLumas)) / kBlocksAcross * 8;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    const Bytes bytes =
        testing::EncodeWithLibjpeg({width, height, 3, JCS_YCbCr, 100, 1, 1}, [&](int y) {
            for (int x = 0; x < width; ++x) {
                const int block = y / 8 * kBlocksAcross + x / 8;
                row[3 * x] = static_cast<uint8_t>(kLumas[block >> 16]);
                row[3 * x + 1] = static_cast<uint8_t>(block & 255);
                row[3 * x + 2] = static_cast<uint8_t>(block >> 8 & 255);
            }
            return row.data();
        });
    ExpectSamePixels(LibjpegEighth(bytes), DcOnlyEighth(bytes), "chroma pairs");
}

TEST(JpegEighthScale, HandsOtherLayoutsBackToLibjpeg) {
    const Sampling others[] = {
        {"4:1:1", 3, 4, 1}, {"progressive", 3, 2, 2, true}, {"CMYK", 4, 1, 1}};
    for (const Sampling& sampling : others) {
        const Bytes bytes = Encoded(120, 80, sampling, 90);
        EXPECT_TRUE(DcOnlyEighth(bytes).Empty()) << sampling.Name;
        // The files are sound (libjpeg gives CMYK only as CMYK, which the program converts).
        if (sampling.Components == 3) {
            EXPECT_FALSE(LibjpegEighth(bytes).Empty()) << sampling.Name;
        }
    }
}

// A Huffman table with the given counts of codes of length 1, 2, ..., every one for `symbol`.
JHUFF_TBL HuffmanSource(const std::vector<int>& counts, int symbol) {
    JHUFF_TBL source{};
    int total = 0;
    for (size_t length = 1; length <= counts.size(); ++length) {
        source.bits[length] = static_cast<UINT8>(counts[length - 1]);
        total += counts[length - 1];
    }
    for (int i = 0; i < std::min(total, 256); ++i)
        source.huffval[i] = static_cast<UINT8>(symbol);
    return source;
}

TEST(JpegHuffmanTable, RefusesTablesLibjpegRefuses) {
    const struct {
        std::vector<int> Counts;
        int Symbol;
        bool Dc, Valid;
    } cases[] = {
        {{1}, 1, true, true},
        {{0, 3}, 1, true, true},
        {{1, 1, 1}, 1, false, true},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x21, false, true},
        {{2}, 1, false, false},     // "1" would be all ones
        {{2, 1}, 1, false, false},  // and the next code would not fit in 2 bits
        {{0, 4}, 1, false, false},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 100}, 1, false, false},  // 300 codes
        {{0, 3}, 16, true, false},  // a DC size above 15
        {{0, 3}, 16, false, true},  // the same symbol is a run and size for AC
    };
    for (const auto& c : cases) {
        JHUFF_TBL source = HuffmanSource(c.Counts, c.Symbol);
        HuffmanTable table;
        EXPECT_EQ(BuildHuffmanTable(source, c.Dc, table), c.Valid)
            << c.Counts.size() << " lengths, first " << c.Counts[0];
    }
}

// Offsets of the restart markers in a file's data.
std::vector<size_t> RestartMarkers(const Bytes& bytes) {
    std::vector<size_t> markers;
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] & 0xF8) == 0xD0) markers.push_back(i);
    return markers;
}

TEST(JpegEighthScale, DamagedDataIsHandedBackOrDecodedAlike) {
    const Bytes good = Encoded(200, 150, k420, 90, 4);
    const std::vector<size_t> markers = RestartMarkers(good);
    ASSERT_GE(markers.size(), 10u);

    // Out of turn, or missing: libjpeg searches and warns, so these go back to it.
    Bytes renumbered = good;
    renumbered[markers[3] + 1] = static_cast<uint8_t>(0xD0 + (renumbered[markers[3] + 1] + 1) % 8);
    Bytes missing = good;
    missing.erase(missing.begin() + static_cast<ptrdiff_t>(markers[5]),
                  missing.begin() + static_cast<ptrdiff_t>(markers[5]) + 2);
    for (const Bytes* bytes : {&renumbered, &missing}) {
        EXPECT_TRUE(DcOnlyEighth(*bytes).Empty());
        EXPECT_FALSE(LibjpegEighth(*bytes).Empty());
    }

    // A changed byte in the data gives other codes, maybe still valid ones.
    for (size_t at = markers[0] - 300; at < good.size() - 2; at += 97) {
        Bytes changed = good;
        changed[at] ^= 0x5A;
        const Picture fast = DcOnlyEighth(changed);
        if (!fast.Empty())
            ExpectSamePixels(LibjpegEighth(changed), fast, "byte " + std::to_string(at));
    }
}

TEST(JpegEighthScale, ShortDataStaysAnError) {
    const Bytes good = Encoded(300, 200, k420, 90);
    Picture picture;
    ASSERT_TRUE(ReadJpeg(good, picture, 1).ok());
    ExpectSamePixels(LibjpegEighth(good), picture, "whole file through ReadJpeg");
    for (const size_t keep : {good.size() / 3, good.size() - 40, good.size() - 3}) {
        const Bytes truncated(good.begin(), good.begin() + static_cast<ptrdiff_t>(keep));
        EXPECT_TRUE(DcOnlyEighth(truncated).Empty()) << keep;
        EXPECT_FALSE(ReadJpeg(truncated, picture, 1).ok()) << keep;
        EXPECT_TRUE(picture.Empty());
    }
}

}  // namespace
}  // namespace tz
