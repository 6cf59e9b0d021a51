#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "base/Picture.h"
#include "base/Random.h"
#include "base/Rounding.h"

namespace tz {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        int expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {19.5, 20}, {0.49999, 0}, {11.5, 12}, {86.4, 86}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << c.value;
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
    for (int i = 0; i < 500; ++i)
        ++seen[a.Below(5)];
    for (int v : seen)
        EXPECT_GT(v, 50);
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
    { Picture adopted = Picture::Adopt(4, 3, PixelFormat::Bgr24, storage.data(), release); }
    EXPECT_EQ(releases, 2);
    {
        Picture sharer;
        {
            Picture adopted = Picture::Adopt(4, 3, PixelFormat::Bgr24, storage.data(), release);
            sharer.Assign(adopted);
        }
        EXPECT_EQ(releases, 2);  // the sharer still shows them
        EXPECT_EQ(std::as_const(sharer).Data(), storage.data());
    }
    EXPECT_EQ(releases, 3);
}

// Every way of writing one of two pictures that share pixels leaves the other as it was.
TEST(Picture, AssignedPicturesShareUntilEitherIsWritten) {
    const struct {
        const char* name;
        void (*write)(Picture&);
    } writes[] = {
        {"Row", [](Picture& p) { p.Row(1)[0] = 99; }},
        {"Pixel", [](Picture& p) { p.Pixel(0, 0)[2] = 99; }},
        {"Data", [](Picture& p) { p.Data()[5] = 99; }},
        {"Fill", [](Picture& p) { p.Fill(99, 99, 99); }},
        {"SetSize", [](Picture& p) { p.SetSize(2, 3); }},
        {"Clear", [](Picture& p) { p.Clear(); }},
    };
    for (const auto& write : writes) {
        for (const bool writeTheCopy : {true, false}) {
            Picture original(3, 2);
            original.Fill(1, 2, 3);
            Picture copy;
            copy.Assign(original);
            EXPECT_EQ(std::as_const(copy).Data(), std::as_const(original).Data()) << write.name;
            write.write(writeTheCopy ? copy : original);
            const Picture& untouched = writeTheCopy ? original : copy;
            ASSERT_EQ(untouched.Width(), 3) << write.name;
            for (size_t i = 0; i < untouched.ByteSize(); ++i)
                ASSERT_EQ(untouched.Data()[i], 1 + i % 3) << write.name << " byte " << i;
        }
    }
}

// Copying happens once: after one side has its own pixels, the other writes in place.
TEST(Picture, OnlyTheFirstWriteOfASharedPictureCopies) {
    Picture original(3, 2);
    original.Fill(1, 2, 3);
    const uint8_t* pixels = std::as_const(original).Data();
    Picture copy;
    copy.Assign(original);
    copy.Row(0)[0] = 50;
    EXPECT_NE(std::as_const(copy).Data(), pixels);
    EXPECT_EQ(original.Row(0), pixels);  // left alone with its pixels: no second copy
    EXPECT_EQ(original.Row(0)[0], 1);
    Picture moved = std::move(copy);
    EXPECT_EQ(moved.Row(0)[0], 50);
    EXPECT_TRUE(copy.Empty());
}

// Several threads making the first write of a shared picture at once each write into the same
// new pixels, and the picture shared with it keeps its own.
TEST(Picture, ConcurrentFirstWritesOfASharedPictureCopyOnce) {
    constexpr int kThreads = 8;
    Picture original(64, kThreads);
    original.Fill(0, 0, 0);
    Picture copy;
    copy.Assign(original);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&copy, t] { copy.Row(t)[0] = static_cast<uint8_t>(t + 1); });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(std::as_const(copy).Row(t)[0], t + 1);
        EXPECT_EQ(std::as_const(original).Row(t)[0], 0);
    }
}

}  // namespace
}  // namespace tz
