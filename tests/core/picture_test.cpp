#include <gtest/gtest.h>

#include <vector>

#include "app/Picture.h"
#include "app/Random.h"
#include "app/Rounding.h"

namespace tz {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        int expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {19.5, 20}, {0.49999, 0}, {11.5, 12}, {86.4, 86}};
    for (const auto& c : cases) EXPECT_EQ(Round(c.value), c.expected) << c.value;
    EXPECT_EQ(RoundHalfEven(5000000000.5), 5000000000LL);
}

TEST(Picture, RowsArePackedAndOffsetsAre64Bit) {
    Picture p(3, 2);
    EXPECT_EQ(p.RowBytes(), 9u);
    EXPECT_EQ(p.Row(1) - p.Row(0), 9);
    EXPECT_EQ(p.Pixel(2, 1) - p.Data(), 15);
    // A 250-megapixel picture: offsets past 2 GiB must not wrap.
    Picture big(20000, 12500);
    ASSERT_EQ(big.ByteSize(), 750000000u);
    big.Pixel(19999, 12499)[2] = 77;
    EXPECT_EQ(big.Data()[big.ByteSize() - 1], 77);
}

TEST(Picture, FillCloneAndClear) {
    Picture p(4, 3, PixelFormat::Bgra32);
    p.Fill(1, 2, 3, 4);
    Picture q = p.Clone();
    ASSERT_EQ(q.Width(), 4);
    ASSERT_EQ(q.Format(), PixelFormat::Bgra32);
    const uint8_t* px = q.Pixel(3, 2);
    EXPECT_EQ(px[0], 1);
    EXPECT_EQ(px[1], 2);
    EXPECT_EQ(px[2], 3);
    EXPECT_EQ(px[3], 4);
    p.Clear();
    EXPECT_TRUE(p.Empty());
    EXPECT_EQ(q.Pixel(0, 0)[2], 3);  // the clone owns its own pixels
    p.SetSize(0, 5);
    EXPECT_TRUE(p.Empty());
}

TEST(Random, DrawsStayInRangeAndASeedRepeats) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t n = 1 + i % 7;
        const uint32_t u = a.Below(n);
        EXPECT_LT(u, n);
        EXPECT_EQ(u, b.Below(n));
    }
    // Every value of a small range occurs.
    int seen[5] = {};
    for (int i = 0; i < 500; ++i) ++seen[a.Below(5)];
    for (int v : seen) EXPECT_GT(v, 50);
}

TEST(Picture, AdoptedPixelsAreReleasedOnceByTheirOwner) {
    std::vector<uint8_t> storage(4 * 3 * 3);
    int releases = 0;
    auto release = [&](uint8_t* pixels) {
        EXPECT_EQ(pixels, storage.data());
        ++releases;
    };
    {
        Picture adopted = Picture::Adopt(4, 3, PixelFormat::Bgr24, storage.data(), release);
        adopted.Fill(7, 8, 9);
        EXPECT_EQ(storage[storage.size() - 1], 9);
        adopted.SetSize(3, 4);  // the same number of bytes: the pixels stay where they are
        EXPECT_EQ(adopted.Data(), storage.data());
        Picture moved = std::move(adopted);
        EXPECT_EQ(releases, 0);
        moved.SetSize(5, 5);  // another size: released, then taken from the heap
        EXPECT_EQ(releases, 1);
        EXPECT_NE(moved.Data(), storage.data());
        moved.Fill(1, 2, 3);
    }
    EXPECT_EQ(releases, 1);
    {
        Picture adopted = Picture::Adopt(4, 3, PixelFormat::Bgr24, storage.data(), release);
    }
    EXPECT_EQ(releases, 2);
}

}  // namespace
}  // namespace tz
