#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/Picture.h"
#include "base/Random.h"
#include "base/Rounding.h"
#include "resample/MixRows.h"
#include "resample/Resample.h"
#include "resample/TwoTapAcross.h"
#include "resample/Weights.h"

namespace tz {
namespace {

const ResampleFilter kAllFilters[] = {ResampleFilter::None, ResampleFilter::FastLinear,
                                      ResampleFilter::Linear, ResampleFilter::Bell,
                                      ResampleFilter::Bicubic};
const PixelFormat kBothFormats[] = {PixelFormat::Bgr24, PixelFormat::Bgra32};

std::string Name(ResampleFilter filter) {
    switch (filter) {
        case ResampleFilter::None:
            return "None";
        case ResampleFilter::FastLinear:
            return "FastLinear";
        case ResampleFilter::Linear:
            return "Linear";
        case ResampleFilter::Bell:
            return "Bell";
        case ResampleFilter::Bicubic:
            return "Bicubic";
    }
    return "?";
}

std::string Describe(ResampleFilter filter, PixelFormat format) {
    return Name(filter) + (format == PixelFormat::Bgra32 ? " 32-bit" : " 24-bit");
}

// A picture whose byte of channel c at (x, y) is value(x, y, c).
Picture MakePicture(int width, int height, PixelFormat format,
                    const std::function<int(int, int, int)>& value) {
    Picture picture(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < picture.BytesPerPixel(); ++c)
                picture.Pixel(x, y)[c] = static_cast<uint8_t>(value(x, y, c));
    return picture;
}

Picture RandomPicture(int width, int height, PixelFormat format, uint64_t seed) {
    Random random(seed);
    return MakePicture(width, height, format, [&](int, int, int) { return random.Below(256); });
}

bool SamePixels(const Picture& a, const Picture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Format() == b.Format() &&
           std::memcmp(a.Data(), b.Data(), a.ByteSize()) == 0;
}

TEST(Resample, SameSizeLeavesThePixelsUnchanged) {
    for (PixelFormat format : kBothFormats) {
        const Picture original = RandomPicture(7, 5, format, 1);
        for (ResampleFilter filter : kAllFilters) {
            Picture picture = original.Clone();
            ResamplePicture(picture, 7, 5, filter);
            EXPECT_TRUE(SamePixels(picture, original)) << Describe(filter, format);
            Picture dest;
            ResampleInto(original, dest, 7, 5, filter);
            EXPECT_TRUE(SamePixels(dest, original)) << Describe(filter, format);
        }
    }
}

// Vertical stripes keep their exact values when only the height changes: the unchanged axis is
// copied, not filtered (the Bell kernel would blur it).
TEST(Resample, AnUnchangedAxisIsCopied) {
    Random random(2);
    std::vector<int> stripe(9);
    for (int& v : stripe)
        v = random.Below(256);
    const Picture original =
        MakePicture(9, 6, PixelFormat::Bgr24, [&](int x, int, int c) { return stripe[x] ^ c; });
    for (ResampleFilter filter : kAllFilters) {
        for (int height : {1, 4, 13}) {
            Picture picture = original.Clone();
            ResamplePicture(picture, 9, height, filter);
            ASSERT_EQ(picture.Height(), height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 9; ++x)
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(picture.Pixel(x, y)[c], stripe[x] ^ c)
                            << Name(filter) << " height " << height << " at " << x << "," << y;
        }
    }
}

TEST(Resample, ConstantPicturesStayConstant) {
    const struct {
        int width, height, newWidth, newHeight;
    } sizes[] = {{1, 1, 5, 3},   {7, 5, 3, 2},     {7, 5, 13, 11}, {13, 11, 4, 29},
                 {100, 3, 7, 9}, {9, 9, 1, 1},     {3, 17, 8, 2},  {2, 2, 3, 3},
                 {31, 1, 1, 7},  {1000, 7, 13, 7}, {5, 7, 5, 2}};
    const uint8_t colour[4] = {17, 200, 255, 0};  // both ends of the range: no overshoot
    for (PixelFormat format : kBothFormats) {
        for (ResampleFilter filter : kAllFilters) {
            for (const auto& s : sizes) {
                Picture picture(s.width, s.height, format);
                picture.Fill(colour[0], colour[1], colour[2], colour[3]);
                ResamplePicture(picture, s.newWidth, s.newHeight, filter);
                ASSERT_EQ(picture.Width(), s.newWidth);
                ASSERT_EQ(picture.Height(), s.newHeight);
                ASSERT_EQ(picture.Format(), format);
                for (size_t i = 0; i < picture.ByteSize(); ++i)
                    ASSERT_EQ(picture.Data()[i], colour[i % picture.BytesPerPixel()])
                        << Describe(filter, format) << " " << s.width << "x" << s.height << " -> "
                        << s.newWidth << "x" << s.newHeight << " byte " << i;
            }
        }
    }
}

TEST(Resample, OnePixelEnlargedIsThatPixelEverywhere) {
    for (ResampleFilter filter : kAllFilters) {
        Picture picture =
            MakePicture(1, 1, PixelFormat::Bgra32, [](int, int, int c) { return 10 + 70 * c; });
        ResamplePicture(picture, 2, 2, filter);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(picture.Pixel(x, y)[c], 10 + 70 * c) << Name(filter);
    }
}

// 2x2 -> 4x4. Target pixel x samples the source at (x + 0.5) / 2 - 0.5 = -0.25, 0.25, 0.75,
// 1.25; positions beyond the edge take the edge pixel. Per axis, the share w of source pixel 1:
//   None:       centres fall in pixels 0, 0, 1, 1                        w = 0, 0, 1, 1
//   Linear:     1 - |d| at distances d;  w = 0, 1/4, 3/4, 1  (FastLinear enlarges the same way)
//   Bell:       3/4 - d^2 for |d| < 1/2, (|d| - 3/2)^2 / 2 below 3/2;
//               at -0.25 the taps -1, 0, 1 have d = 0.75, 0.25, 1.25 and weights 9/32, 22/32,
//               1/32, so w = 1/32; at 0.25: 1/32, 22/32, 9/32 for -1, 0, 1, so w = 9/32;
//               w = 1/32, 9/32, 23/32, 31/32
//   Bicubic:    Keys, a = -0.5: 1.5d^3 - 2.5d^2 + 1 below 1, -0.5d^3 + 2.5d^2 - 4d + 2 below 2;
//               K(0.25) = 111/128, K(0.75) = 29/128, K(1.25) = -9/128, K(1.75) = -3/128;
//               at -0.25 the taps -2..1 give pixel 0: (-3 + 29 + 111)/128, pixel 1: -9/128;
//               at 0.25 the taps -1..2 give pixel 1: (29 - 3)/128;
//               w = -9/128, 26/128, 102/128, 137/128
// The source's blue is 0 in column 0 and 200 in column 1, so blue(x, y) = 200 w(x); green the
// same down the rows; red is 200 at (1, 1) only, so red(x, y) = 200 w(x) w(y); alpha is 200 at
// (0, 0) only, the mirror image of red. Results are rounded (halves to even) and clamped:
//   Bell blue = 6.25, 56.25, 143.75, 193.75; Bicubic blue = -14.1 -> 0, 40.6, 159.4, 214.1
//   Linear red at (1, 1) = 200 / 16 = 12.5 -> 12, at (2, 1) = 200 * 3 / 16 = 37.5 -> 38
//   Bell red = 200 n(x) n(y) / 1024 with n = 1, 9, 23, 31: e.g. 200 * 81 / 1024 = 15.8 -> 16
//   Bicubic red = 200 n(x) n(y) / 16384 with n = -9, 26, 102, 137: e.g. 200 * 81 / 16384 = 0.99
//   -> 1, 200 * -234 / 16384 < 0 -> 0, 200 * 18769 / 16384 = 229.1 -> 229
TEST(Resample, TwoByTwoEnlargedFourTimesMatchesTheHandComputation) {
    const struct {
        std::vector<ResampleFilter> filters;
        int ramp[4];        // blue(x, any y) and green(any x, y)
        int impulse[4][4];  // red, [y][x]
    } cases[] = {
        {{ResampleFilter::None},
         {0, 0, 200, 200},
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 200, 200}, {0, 0, 200, 200}}},
        {{ResampleFilter::Linear, ResampleFilter::FastLinear},
         {0, 50, 150, 200},
         {{0, 0, 0, 0}, {0, 12, 38, 50}, {0, 38, 112, 150}, {0, 50, 150, 200}}},
        {{ResampleFilter::Bell},
         {6, 56, 144, 194},
         {{0, 2, 4, 6}, {2, 16, 40, 54}, {4, 40, 103, 139}, {6, 54, 139, 188}}},
        {{ResampleFilter::Bicubic},
         {0, 41, 159, 214},
         {{1, 0, 0, 0}, {0, 8, 32, 43}, {0, 32, 127, 171}, {0, 43, 171, 229}}},
    };
    const Picture source = MakePicture(2, 2, PixelFormat::Bgra32, [](int x, int y, int c) {
        const int on[4] = {x == 1, y == 1, x == 1 && y == 1, x == 0 && y == 0};
        return 200 * on[c];
    });
    for (const auto& k : cases) {
        for (ResampleFilter filter : k.filters) {
            Picture picture;
            ResampleInto(source, picture, 4, 4, filter);
            ASSERT_EQ(picture.Width(), 4);
            ASSERT_EQ(picture.Height(), 4);
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    const uint8_t* p = picture.Pixel(x, y);
                    const std::string at =
                        Name(filter) + " at " + std::to_string(x) + "," + std::to_string(y);
                    EXPECT_EQ(p[0], k.ramp[x]) << at;
                    EXPECT_EQ(p[1], k.ramp[y]) << at;
                    EXPECT_EQ(p[2], k.impulse[y][x]) << at;
                    EXPECT_EQ(p[3], k.impulse[3 - y][3 - x]) << at;
                }
            }
        }
    }
}

// Shrinking by whole factors with FastLinear gives every target pixel the mean of its block,
// rounded with halves to even: the mean colour of a grid cell.
TEST(Resample, FastLinearShrinkGivesExactBlockMeans) {
    const struct {
        int width, height, newWidth, newHeight;
    } sizes[] = {{12, 9, 4, 3}, {8, 6, 4, 3}, {10, 12, 2, 3}, {300, 200, 3, 2}, {7, 5, 1, 1}};
    for (PixelFormat format : kBothFormats) {
        for (const auto& s : sizes) {
            const Picture source = RandomPicture(s.width, s.height, format, 3);
            Picture picture = source.Clone();
            ResamplePicture(picture, s.newWidth, s.newHeight, ResampleFilter::FastLinear);
            const int bw = s.width / s.newWidth, bh = s.height / s.newHeight;
            for (int y = 0; y < s.newHeight; ++y) {
                for (int x = 0; x < s.newWidth; ++x) {
                    for (int c = 0; c < source.BytesPerPixel(); ++c) {
                        int sum = 0;
                        for (int j = 0; j < bh; ++j)
                            for (int i = 0; i < bw; ++i)
                                sum += source.Pixel(x * bw + i, y * bh + j)[c];
                        ASSERT_EQ(picture.Pixel(x, y)[c], Round(sum / double(bw * bh)))
                            << s.width << "x" << s.height << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// With a fractional factor, a pixel partly inside the footprint counts by the part inside.
TEST(Resample, FastLinearShrinkWeighsPartlyCoveredPixels) {
    const struct {
        std::vector<int> row;
        std::vector<int> expected;
    } cases[] = {
        // 3 -> 2: footprints [0, 1.5) and [1.5, 3): (2 * 30 + 60) / 3 and (60 + 2 * 90) / 3
        {{30, 60, 90}, {40, 80}},
        // 5 -> 2: footprints [0, 2.5), [2.5, 5): (10 + 20 + 30 / 2) / 2.5, (30 / 2 + 40 + 50) / 2.5
        {{10, 20, 30, 40, 50}, {18, 42}},
        // 4 -> 1 with means of 1.5 and 2.5: halves go to the even neighbour
        {{0, 1, 2, 3}, {2}},
        {{1, 2, 3, 4}, {2}},
    };
    for (const auto& k : cases) {
        const int n = static_cast<int>(k.row.size());
        // The same row along both axes.
        for (bool across : {true, false}) {
            Picture picture = MakePicture(across ? n : 1, across ? 1 : n, PixelFormat::Bgr24,
                                          [&](int x, int y, int) { return k.row[x + y]; });
            const int m = static_cast<int>(k.expected.size());
            ResamplePicture(picture, across ? m : 1, across ? 1 : m, ResampleFilter::FastLinear);
            for (int i = 0; i < m; ++i)
                EXPECT_EQ(picture.Pixel(across ? i : 0, across ? 0 : i)[1], k.expected[i])
                    << n << " -> " << m << " pixel " << i;
        }
    }
}

// 4 -> 2 on the row 80, 0, 160, 240. Target pixel 0 samples the source at 0.5, pixel 1 at 2.5;
// the kernels are stretched by the factor 2, so source pixel i weighs K((i - 0.5) / 2) for
// target 0, taps beyond the edge counting for the edge pixel. Target 1 is the mirror image.
//   None:       the centres 1 and 3 fall in pixels 1 and 3                 -> 0, 240
//   FastLinear: the means of 80, 0 and of 160, 240                         -> 40, 200
//   Linear:     taps -1..2 weigh 1/4, 3/4, 3/4, 1/4 (sum 2), so pixels 0..2 get 1/2, 3/8, 1/8:
//               40 + 0 + 20 = 60 and 120 + 60 + 0 = 180
//   Bell:       taps -2..3 weigh 1/32, 9/32, 22/32, 22/32, 9/32, 1/32 (sum 2), so pixels 0..3
//               get 32/64, 22/64, 9/64, 1/64: (2560 + 1440 + 240) / 64 = 66.25 -> 66 and
//               (7680 + 3520 + 80) / 64 = 176.25 -> 176
//   Bicubic:    taps -3..4 weigh -3, -9, 29, 111, 111, 29, -9, -3 (/128, sum 2), so pixels 0..3
//               get 128, 111, 29, -12 (/256): (10240 + 4640 - 2880) / 256 = 46.9 -> 47 and
//               (30720 + 17760 - 960) / 256 = 185.6 -> 186
TEST(Resample, ShrinkingByHalfMatchesTheHandComputation) {
    const struct {
        ResampleFilter filter;
        int expected[2];
    } cases[] = {{ResampleFilter::None, {0, 240}},
                 {ResampleFilter::FastLinear, {40, 200}},
                 {ResampleFilter::Linear, {60, 180}},
                 {ResampleFilter::Bell, {66, 176}},
                 {ResampleFilter::Bicubic, {47, 186}}};
    const int row[4] = {80, 0, 160, 240};
    for (const auto& k : cases) {
        for (bool across : {true, false}) {
            Picture picture = MakePicture(across ? 4 : 3, across ? 3 : 4, PixelFormat::Bgr24,
                                          [&](int x, int y, int) { return row[across ? x : y]; });
            ResamplePicture(picture, across ? 2 : 3, across ? 3 : 2, k.filter);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_EQ(picture.Pixel(across ? i : j, across ? j : i)[0], k.expected[i])
                        << Name(k.filter) << (across ? " across" : " down") << " pixel " << i;
        }
    }
}

TEST(Resample, NearestNeighbourTakesThePixelUnderTheCentre) {
    // The source pixel containing (x + 0.5) * size / newSize.
    const struct {
        int size, newSize;
        std::vector<int> picked;
    } cases[] = {
        {5, 3, {0, 2, 4}},              // 0.83, 2.5, 4.17
        {4, 7, {0, 0, 1, 2, 2, 3, 3}},  // 0.29, 0.86, 1.43, 2, 2.57, 3.14, 3.71
        {2, 5, {0, 0, 1, 1, 1}},        // 0.2, 0.6, 1.0, 1.4, 1.8
        {10, 4, {1, 3, 6, 8}},          // 1.25, 3.75, 6.25, 8.75
    };
    for (const auto& k : cases) {
        const Picture source = MakePicture(k.size, k.size, PixelFormat::Bgr24,
                                           [](int x, int y, int c) { return 16 * x + y + c; });
        Picture picture;
        ResampleInto(source, picture, k.newSize, k.newSize, ResampleFilter::None);
        for (int y = 0; y < k.newSize; ++y)
            for (int x = 0; x < k.newSize; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(picture.Pixel(x, y)[c], 16 * k.picked[x] + k.picked[y] + c)
                        << k.size << " -> " << k.newSize << " at " << x << "," << y;
    }
}

// Alpha goes through the same arithmetic as the colours, and the colours of a 32-bit picture
// come out as those of the same 24-bit picture.
TEST(Resample, AlphaIsResampledLikeTheColours) {
    const Picture rgb = RandomPicture(23, 17, PixelFormat::Bgr24, 4);
    const Picture rgba = MakePicture(23, 17, PixelFormat::Bgra32, [&](int x, int y, int c) {
        return rgb.Pixel(x, y)[c == 3 ? 2 : c];  // alpha = red
    });
    const struct { int width, height; } sizes[] = {{50, 41}, {9, 6}, {30, 5}};
    for (ResampleFilter filter : kAllFilters) {
        for (const auto& s : sizes) {
            Picture a, b;
            ResampleInto(rgb, a, s.width, s.height, filter);
            ResampleInto(rgba, b, s.width, s.height, filter);
            ASSERT_EQ(b.Format(), PixelFormat::Bgra32);
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x) {
                    const uint8_t* p = a.Pixel(x, y);
                    const uint8_t* q = b.Pixel(x, y);
                    ASSERT_TRUE(p[0] == q[0] && p[1] == q[1] && p[2] == q[2] && q[3] == q[2])
                        << Name(filter) << " at " << x << "," << y;
                }
        }
    }
}

// Filters without negative weights never leave the range of the source's values.
TEST(Resample, ResultsStayBetweenTheSourceExtremesForPositiveKernels) {
    const Picture source = RandomPicture(19, 13, PixelFormat::Bgr24, 5);
    for (ResampleFilter filter : {ResampleFilter::None, ResampleFilter::FastLinear,
                                  ResampleFilter::Linear, ResampleFilter::Bell}) {
        for (int c = 0; c < 3; ++c) {
            int low = 255, high = 0;
            for (int y = 0; y < 13; ++y)
                for (int x = 0; x < 19; ++x) {
                    low = std::min<int>(low, source.Pixel(x, y)[c]);
                    high = std::max<int>(high, source.Pixel(x, y)[c]);
                }
            for (int size : {5, 40}) {
                Picture picture;
                ResampleInto(source, picture, size, size + 3, filter);
                for (int y = 0; y < picture.Height(); ++y)
                    for (int x = 0; x < picture.Width(); ++x) {
                        ASSERT_GE(picture.Pixel(x, y)[c], low) << Name(filter);
                        ASSERT_LE(picture.Pixel(x, y)[c], high) << Name(filter);
                    }
            }
        }
    }
}

TEST(Resample, ZeroSizesAndEmptySourcesGiveEmptyPictures) {
    const struct { int width, height; } sizes[] = {{0, 5}, {5, 0}, {0, 0}, {-1, 3}};
    for (const auto& s : sizes) {
        Picture picture = RandomPicture(4, 4, PixelFormat::Bgra32, 6);
        ResamplePicture(picture, s.width, s.height, ResampleFilter::Bell);
        EXPECT_TRUE(picture.Empty());
        EXPECT_EQ(picture.Format(), PixelFormat::Bgra32);
        Picture dest = RandomPicture(3, 3, PixelFormat::Bgr24, 7);
        ResampleInto(RandomPicture(4, 4, PixelFormat::Bgra32, 6), dest, s.width, s.height,
                     ResampleFilter::Linear);
        EXPECT_TRUE(dest.Empty());
        EXPECT_EQ(dest.Format(), PixelFormat::Bgra32);
    }
    Picture empty;
    ResamplePicture(empty, 10, 10, ResampleFilter::FastLinear);
    EXPECT_TRUE(empty.Empty());
    Picture dest = RandomPicture(3, 3, PixelFormat::Bgr24, 7);
    ResampleInto(Picture(), dest, 10, 10, ResampleFilter::FastLinear);
    EXPECT_TRUE(dest.Empty());
}

TEST(Resample, IntoAnotherPictureMatchesInPlaceAndKeepsTheSource) {
    for (PixelFormat format : kBothFormats) {
        const Picture source = RandomPicture(21, 14, format, 8);
        for (ResampleFilter filter : kAllFilters) {
            Picture inPlace = source.Clone();
            ResamplePicture(inPlace, 33, 9, filter);
            const Picture copy = source.Clone();
            Picture fresh;                  // a new buffer
            Picture reused(33, 9, format);  // written directly
            Picture otherFormat(
                33, 9, format == PixelFormat::Bgr24 ? PixelFormat::Bgra32 : PixelFormat::Bgr24);
            for (Picture* dest : {&fresh, &reused, &otherFormat}) {
                ResampleInto(source, *dest, 33, 9, filter);
                EXPECT_TRUE(SamePixels(*dest, inPlace)) << Describe(filter, format);
            }
            EXPECT_TRUE(SamePixels(source, copy));
            Picture self = source.Clone();
            ResampleInto(self, self, 33, 9, filter);  // tolerated, works as in place
            EXPECT_TRUE(SamePixels(self, inPlace)) << Describe(filter, format);
        }
    }
}

// The filter written out plainly from the axis tables: every target value is the double sum of
// weight x weight x source value in whole numbers, divided once (halves to even) and clamped.
Picture PlainlyFiltered(const Picture& source, int newWidth, int newHeight, ResampleFilter filter) {
    const auto across = resample::AxisWeightsFor(filter, source.Width(), newWidth);
    const auto down = resample::AxisWeightsFor(filter, source.Height(), newHeight);
    const int64_t total = across.total * down.total;
    Picture target(newWidth, newHeight, source.Format());
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            for (int c = 0; c < source.BytesPerPixel(); ++c) {
                int64_t sum = 0;
                for (int t = 0; t < down.taps; ++t) {
                    for (int u = 0; u < across.taps; ++u) {
                        sum += int64_t{down.weights[size_t(y) * down.taps + t]} *
                               across.weights[size_t(x) * across.taps + u] *
                               source.Pixel(across.first[x] + u, down.first[y] + t)[c];
                    }
                }
                int64_t quotient = sum / total, rest = sum % total;
                if (rest < 0) {
                    quotient -= 1;
                    rest += total;
                }
                if (2 * rest > total || (2 * rest == total && quotient % 2 != 0)) ++quotient;
                target.Pixel(x, y)[c] = static_cast<uint8_t>(std::clamp<int64_t>(quotient, 0, 255));
            }
        }
    }
    return target;
}

// Enlargements take their own route (across first, then down); both routes must give the
// plain sums, on all cores.
TEST(Resample, SameAsThePlainWeightedSums) {
    const struct {
        int width, height, newWidth, newHeight;
    } sizes[] = {{37, 23, 301, 203}, {50, 40, 50, 97}, {90, 30, 40, 200}, {61, 47, 23, 19},
                 {30, 61, 71, 26},   {20, 9, 133, 9},  {3, 2, 17, 250}};
    for (PixelFormat format : kBothFormats) {
        for (const auto& s : sizes) {
            const Picture source = RandomPicture(s.width, s.height, format, 17);
            for (ResampleFilter filter : kAllFilters) {
                Picture result;
                ResampleInto(source, result, s.newWidth, s.newHeight, filter);
                EXPECT_TRUE(
                    SamePixels(result, PlainlyFiltered(source, s.newWidth, s.newHeight, filter)))
                    << Describe(filter, format) << " " << s.width << "x" << s.height << " to "
                    << s.newWidth << "x" << s.newHeight;
            }
        }
    }
}

// Large enough for the work to be shared among threads.
TEST(Resample, ResultsDoNotDependOnTheNumberOfThreads) {
    const int threadsBefore = omp_get_max_threads();
    const struct {
        int width, height, newWidth, newHeight;
    } sizes[] = {{37, 23, 701, 503}, {600, 450, 61, 47}, {300, 40, 90, 700}};
    for (PixelFormat format : kBothFormats) {
        for (const auto& s : sizes) {
            const Picture source = RandomPicture(s.width, s.height, format, 9);
            for (ResampleFilter filter : kAllFilters) {
                std::vector<Picture> results;
                for (int threads : {1, 2, 3}) {
                    omp_set_num_threads(threads);
                    results.emplace_back();
                    ResampleInto(source, results.back(), s.newWidth, s.newHeight, filter);
                }
                omp_set_num_threads(threadsBefore);
                EXPECT_TRUE(SamePixels(results[0], results[1])) << Describe(filter, format);
                EXPECT_TRUE(SamePixels(results[0], results[2])) << Describe(filter, format);
            }
        }
    }
}

// Sides of more than 2^23 pixels have box weights too fine to keep exact; the mean is then
// close, and a flat picture still stays flat.
TEST(Resample, FastLinearShrinksVeryLongSides) {
    const int length = (1 << 23) + 1;
    for (bool across : {true, false}) {
        Picture picture(across ? length : 1, across ? 1 : length, PixelFormat::Bgr24);
        uint8_t* bytes = picture.Data();
        for (int i = 0; i < length; ++i) {
            bytes[3 * i] = 90;                            // flat
            bytes[3 * i + 1] = i < length / 2 ? 0 : 200;  // mean 100
            bytes[3 * i + 2] = i % 2 == 0 ? 255 : 0;      // mean 127.5
        }
        ResamplePicture(picture, 1, 1, ResampleFilter::FastLinear);
        ASSERT_EQ(picture.Width(), 1);
        EXPECT_EQ(picture.Data()[0], 90);
        EXPECT_NEAR(picture.Data()[1], 100, 1);
        EXPECT_NEAR(picture.Data()[2], 127.5, 1);
    }
}

// Every form of the two-tap filter across gives the plain weighted sums of the source row, for
// rows that end anywhere in a window (nothing is read past a row's last byte).
TEST(Resample, TwoTapAcrossFormsMatchThePlainSums) {
    const struct {
        int width, newWidth, channels;
    } cases[] = {{37, 301, 3}, {37, 301, 4}, {2, 17, 3}, {50, 97, 3}, {61, 64, 4}, {9, 133, 3}};
    Random random(5);
    for (const auto& c : cases) {
        const resample::AxisWeights horizontal =
            resample::AxisWeightsFor(ResampleFilter::Linear, c.width, c.newWidth);
        ASSERT_EQ(horizontal.taps, 2) << c.width << " to " << c.newWidth;
        const size_t rowBytes = static_cast<size_t>(c.width) * c.channels;
        const resample::TwoTapAcross plan(horizontal, c.channels, rowBytes);
        ASSERT_TRUE(plan.Usable()) << c.width << " to " << c.newWidth;
        std::vector<uint8_t> row(rowBytes);
        for (auto& value : row)
            value = static_cast<uint8_t>(random.Below(256));
        const size_t values = static_cast<size_t>(c.newWidth) * c.channels;
        std::vector<int32_t> expected(values);
        for (size_t i = 0; i < values; ++i) {
            const size_t x = i / c.channels, channel = i % c.channels;
            for (int t = 0; t < 2; ++t) {
                expected[i] += horizontal.weights[2 * x + t] *
                               row[(horizontal.first[x] + t) * c.channels + channel];
            }
        }
        for (const auto& variant : resample::TwoTapAcross::Variants()) {
            std::vector<int32_t> out(values + 1, -1);
            (plan.*variant.Run)(row.data(), out.data());
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                << variant.Name << " " << c.width << " to " << c.newWidth << " channels "
                << c.channels;
            EXPECT_EQ(out[values], -1) << variant.Name << " wrote past the row";
        }
    }
}

// Every routine that mixes filtered rows gives the bytes of the plain formula: halves rounded to
// even, sums below 0 and above 255 clamped, any row length and number of rows.
TEST(Resample, RowMixingRoutinesMatchThePlainFormula) {
    constexpr int kShift = 12;
    const double scale = std::ldexp(1.0, -kShift);
    Random random(11);
    for (const int taps : {1, 2, 3, 4, 5}) {
        for (const size_t count : {size_t{1}, size_t{7}, size_t{8}, size_t{61}}) {
            std::vector<std::vector<int32_t>> rows(taps, std::vector<int32_t>(count));
            std::vector<const int32_t*> rowPointers;
            std::vector<double> weights;
            for (auto& row : rows) {
                for (size_t i = 0; i < count; ++i) {
                    // Filtered rows of 255-level pixels, some of them exact halves after the mix.
                    row[i] = static_cast<int32_t>(random.Below(256 << 6)) - (8 << 6);
                    if (i % 5 == 0) row[i] = (2 * static_cast<int32_t>(i) + 1) << 5;
                }
                rowPointers.push_back(row.data());
                weights.push_back(taps == 1 ? 64 : 1 + random.Below(63));
            }
            std::vector<uint8_t> expected(count);
            for (size_t i = 0; i < count; ++i) {
                double sum = 0;
                for (int t = 0; t < taps; ++t)
                    sum += weights[t] * rows[t][i];
                expected[i] =
                    static_cast<uint8_t>(std::clamp(std::nearbyint(sum * scale), 0.0, 255.0));
            }
            for (const auto& variant : resample::MixRowsVariants(taps)) {
                std::vector<uint8_t> out(count);
                variant.Run(rowPointers.data(), weights.data(), taps, scale, count, out.data());
                EXPECT_EQ(out, expected)
                    << variant.Name << ", " << taps << " taps, " << count << " values";
            }
        }
    }
}

}  // namespace
}  // namespace tz
