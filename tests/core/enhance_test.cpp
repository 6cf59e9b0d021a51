/*
 * Tests each enhancement step (blur, blend and colorize, sharpen, anti-alias through a file-backed
 * work picture) and the summary lines, then AutoEnhance and UndoEnhancement on a small rendered
 * workspace. Most steps are checked against hand-computed pixels or a slow pixel-by-pixel
 * reference written here. RecordingFrontEnd records maxima, progress positions, statuses and
 * pumps, and its onPump and onProgress hooks let a test request a Stop at a chosen moment.
 * ScratchFolder, WorkFileMappings and AddressSpaceLimit let tests see work files through the
 * kernel's /proc listings and force failures through resource limits.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "base/Picture.h"
#include "enhance/AntiAlias.h"
#include "enhance/AutoEnhance.h"
#include "enhance/BlendColorize.h"
#include "enhance/Blur.h"
#include "enhance/EnhanceSummary.h"
#include "enhance/FileBackedPicture.h"
#include "enhance/Sharpen.h"
#include "lang/DefaultEnglish.h"
#include "lang/Texts.h"
#include "resample/Resample.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// ---- helpers -----------------------------------------------------------------------------

Picture RandomPicture(int width, int height, uint32_t seed) {
    Picture picture(width, height);
    // A fixed seed makes every run, and every clone of the result, hold the same bytes.
    std::mt19937 random(seed);
    for (size_t i = 0; i < picture.ByteSize(); ++i)
        picture.Data()[i] = static_cast<uint8_t>(random());
    return picture;
}

// A picture whose pixels all have the given red, green and blue.
Picture Flat(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    Picture picture(width, height);
    // Fill takes blue first, so the arguments are passed in the reverse order from this function's
    // own.
    picture.Fill(blue, green, red);
    return picture;
}

// A picture from grey values, row by row.
Picture Grey(int width, int height, const std::vector<int>& values) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memset(picture.Pixel(x, y), values[static_cast<size_t>(y * width + x)], 3);
    return picture;
}

std::vector<int> GreyValues(const Picture& picture) {
    std::vector<int> values;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            values.push_back(picture.Pixel(x, y)[0]);
    return values;
}

bool SamePixels(const Picture& a, const Picture& b) {
    // Size and format are compared first, so both buffers are known to be a.ByteSize() long before
    // memcmp reads them.
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Format() == b.Format() &&
           std::memcmp(a.Data(), b.Data(), a.ByteSize()) == 0;
}

// Records what the core reports; `onPump` runs inside PumpMessages, where a real window would
// handle a Stop click.
class RecordingFrontEnd : public FrontEnd {
  public:
    RecordingFrontEnd() = default;
    // Registering itself as ws.Front lets core code that reports through the workspace reach this
    // recorder. The default constructor serves calls that are handed a front end directly.
    explicit RecordingFrontEnd(Workspace& ws) { ws.Front = this; }

    void SetProgressMaximum(int64_t maximum) override { maxima.push_back(maximum); }
    void SetProgress(int64_t position) override {
        progress.push_back(position);
        // The position is recorded before the hook runs, so a hook that requests a stop at row r
        // still sees r among the recorded positions.
        if (onProgress) onProgress(position);
    }
    void HideProgress() override { ++hidden; }
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void PumpMessages() override {
        ++pumps;
        if (onPump) onPump();
    }

    std::vector<int64_t> maxima, progress;
    std::vector<std::string> statuses;
    int hidden = 0, pumps = 0;
    std::function<void()> onPump;
    std::function<void(int64_t)> onProgress;
};

// A fresh folder below the system's temporary folder, removed again at the end.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
// Tests that shrink the address space skip when this is true.
constexpr bool kAddressSanitizer = false;
#endif

// While it lives, this process's address space is limited to what it uses now and
// `spareKilobytes` more (the soft limit only, so that it can be put back).
class AddressSpaceLimit {
  public:
    explicit AddressSpaceLimit(long long spareKilobytes) {
        std::ifstream status("/proc/self/status");
        long long kilobytes = 0;
        // The number after the "VmSize:" label in /proc/self/status is the process's current
        // virtual size, in kilobytes.
        for (std::string word; status >> word;)
            if (word == "VmSize:") status >> kilobytes;
        // If the size cannot be read or the old limit cannot be fetched, no limit is set and Set()
        // stays false. Callers assert on that.
        if (kilobytes == 0 || getrlimit(RLIMIT_AS, &old_) != 0) return;
        rlimit limit = old_;
        // The new soft limit is the current size plus the spare, in bytes. For example, a size of
        // 200000 kB with 4096 spare gives 204096 × 1024 bytes. The hard limit is left as it was,
        // so the destructor can raise the soft limit back.
        limit.rlim_cur = rlim_t(kilobytes + spareKilobytes) * 1024;
        set_ = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() {
        if (set_) setrlimit(RLIMIT_AS, &old_);
    }
    bool Set() const { return set_; }

  private:
    rlimit old_{};
    bool set_ = false;
};

class ScratchFolder {
  public:
    ScratchFolder() {
        path_ = fs::temp_directory_path() /
                ("tz-enhance-test-" + std::to_string(getpid()) + "-" + std::to_string(++count_));
        // Clears anything an earlier process with the same id may have left under this name.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    std::string Path() const { return path_.string(); }
    bool IsEmpty() const { return fs::is_empty(path_); }

  private:
    fs::path path_;
    static inline int count_ = 0;
};

// Mappings of deleted work files in `folder`, as the kernel lists them.
int WorkFileMappings(const std::string& folder) {
    // Each mapped file appears in /proc/self/maps with its path, even after the name was removed,
    // so this counts work-file mappings that the folder no longer lists.
    std::ifstream maps("/proc/self/maps");
    int found = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.find(folder + "/tz-work-") != std::string::npos) ++found;
    return found;
}

// ---- blur --------------------------------------------------------------------------------

// The pass exactly as described: pixel by pixel in one buffer, out-of-range indices replaced by
// the pixel's own.
void ReferenceBlur(Picture& picture, int count) {
    const int w = picture.Width(), h = picture.Height();
    auto column = [w](int x) { return x < 0 || x >= w ? -1 : x; };
    auto row = [h](int y) { return y < 0 || y >= h ? -1 : y; };
    // The loop runs while pass <= count, which means count + 1 passes. A count of 0 is one pass
    // and 2 is three, as CountTwoRunsThreePasses checks.
    for (int pass = 0; pass <= count; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Where a neighbour would fall outside the picture, the pixel's own column or row
                // is used instead.
                const int l = column(x - 1) < 0 ? x : x - 1, r = column(x + 1) < 0 ? x : x + 1;
                const int u = row(y - 1) < 0 ? y : y - 1, d = row(y + 1) < 0 ? y : y + 1;
                for (int c = 0; c < 3; ++c) {
                    // The four diagonal neighbours are read from the same buffer that is being
                    // written. Pixels above and to the left are therefore already blurred when
                    // they are read, and BlurPasses must match exactly this order.
                    const int sum = picture.Pixel(l, u)[c] + picture.Pixel(r, u)[c] +
                                    picture.Pixel(l, d)[c] + picture.Pixel(r, d)[c];
                    // Shifting right by 2 divides by 4, rounding down.
                    picture.Pixel(x, y)[c] = static_cast<uint8_t>(sum >> 2);
                }
            }
        }
    }
}

TEST(Blur, OnePassOfAHandComputedThreeByThree) {
    // Row 0 reads itself as its up-row: (1,0) takes the new 30 at (0,0), (2,0) the new 40 and
    // its own old 30. The last column and row read themselves where the picture ends: (2,1)
    // reads (2,0) = 45 up-right (the first column's 30 would give 60), (2,2) its own old 90
    // down-right and (0,2) its own old 70 down-left.
    Picture picture = Grey(3, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90});
    // For example, the corner (0, 0) reads itself as its up-left neighbour: (10 + 20 + 40 + 50) >>
    // 2 = 30.
    BlurPasses(picture, 0);
    EXPECT_EQ(GreyValues(picture), (std::vector<int>{30, 40, 45, 55, 58, 63, 65, 68, 69}));
}

TEST(Blur, MatchesThePixelByPixelPassForAnySize) {
    const struct {
        int width, height, count;
    } cases[] = {{1, 1, 0}, {1, 6, 2},   {6, 1, 2},  {2, 2, 2}, {3, 3, 0},
                 {7, 4, 2}, {33, 17, 2}, {64, 3, 5}, {5, 40, 1}};
    uint32_t seed = 1;
    for (const auto& c : cases) {
        Picture fast = RandomPicture(c.width, c.height, seed++);
        Picture slow = fast.Clone();
        BlurPasses(fast, c.count);
        ReferenceBlur(slow, c.count);
        EXPECT_TRUE(SamePixels(fast, slow)) << c.width << "x" << c.height << " count " << c.count;
    }
}

TEST(Blur, CountTwoRunsThreePasses) {
    Picture twice = RandomPicture(9, 8, 77);
    Picture threeSingles = twice.Clone();
    BlurPasses(twice, 2);
    for (int i = 0; i < 3; ++i)
        BlurPasses(threeSingles, 0);
    EXPECT_TRUE(SamePixels(twice, threeSingles));
}

// ---- blend and colorize ------------------------------------------------------------------

// The blend as described, pixel by pixel.
void ReferenceBlend(Picture& a, const Picture& b, const Picture& grid, int tileWidth,
                    int tileHeight, const BlendOptions& o) {
    // The weight is half the percent, rounded by nearbyint in the default mode, where halves go to
    // the even number. So 1 % gives 0.5, which becomes 0, and 3 % gives 1.5, which becomes 2. The
    // weight is never above 50.
    const int w = static_cast<int>(std::nearbyint(o.Percent / 2.0));
    for (int y = 0; y < a.Height(); ++y) {
        // Pixels past the last whole tile take the grid's last row or column instead of reading
        // beyond it.
        const int cy = std::min(y / tileHeight, grid.Height() - 1);
        for (int x = 0; x < a.Width(); ++x) {
            const int cx = std::min(x / tileWidth, grid.Width() - 1);
            for (int c = 0; c < 3; ++c) {
                int v = a.Pixel(x, y)[c];
                // Blending comes first, and colorize then works from the blended value. Each
                // step's integer division rounds down.
                if (o.Blend) v = (v * (100 - w) + b.Pixel(x, y)[c] * w) / 100;
                if (o.Colorize) v = (v * (100 - w) + grid.Pixel(cx, cy)[c] * w) / 100;
                a.Pixel(x, y)[c] = static_cast<uint8_t>(v);
            }
        }
    }
}

TEST(BlendAndColorize, KnownPixels) {
    const struct {
        int percent;
        bool blend, colorize;
        int mosaic, source, cell, expected;
    } cases[] = {
        {0, true, true, 200, 0, 0, 200},      // w = 0: unchanged
        {100, true, false, 200, 0, 0, 100},   // w = 50: half-way
        {100, false, true, 200, 0, 50, 125},  // half-way towards the cell colour
        {100, true, true, 200, 0, 100, 100},  // blend first (100), then colorize (100)
        {50, true, false, 100, 0, 0, 75},     // w = 25
        {5, true, false, 100, 0, 0, 98},      // w = 2
        {15, true, false, 100, 0, 0, 92},     // w = 8
        {1, true, false, 100, 0, 0, 100},     // 0.5 rounds to 0
        {3, true, false, 100, 0, 0, 98},      // 1.5 rounds to 2
        {50, true, false, 99, 0, 0, 74},      // 99 x 75 / 100 = 74.25, rounded down
        {40, false, false, 123, 0, 0, 123},   // both boxes off
    };
    // The stop flag is passed by reference. Because it stays false here, the run never stops
    // early.
    const bool noAbort = false;
    for (const auto& c : cases) {
        Picture a = Grey(1, 1, {c.mosaic});
        const Picture b = Grey(1, 1, {c.source});
        const Picture grid = Grey(1, 1, {c.cell});
        // With 1 × 1 tiles, the single pixel reads grid cell (0, 0).
        ASSERT_TRUE(BlendAndColorize(a, b, grid, 1, 1, {c.percent, c.blend, c.colorize}, noAbort));
        EXPECT_EQ(a.Pixel(0, 0)[0], c.expected)
            << "p " << c.percent << " blend " << c.blend << " colorize " << c.colorize;
    }
}

TEST(BlendAndColorize, MosaicPixelTowardsBlackSource) {
    Picture a = Flat(1, 1, 200, 100, 50);
    const Picture b = Flat(1, 1, 0, 0, 0);
    const bool noAbort = false;
    // With colorize off, an empty grid and a tile size of 0 are accepted.
    ASSERT_TRUE(BlendAndColorize(a, b, Picture(), 0, 0, {50, true, false}, noAbort));
    // The weight is 25: 200 × 75 / 100 = 150 for red, and 50 × 75 / 100 = 37.5, truncated to 37,
    // for blue. Byte 2 is red and byte 0 is blue.
    EXPECT_EQ(a.Pixel(0, 0)[2], 150);  // red
    EXPECT_EQ(a.Pixel(0, 0)[1], 75);   // green
    EXPECT_EQ(a.Pixel(0, 0)[0], 37);   // blue
}

TEST(BlendAndColorize, PixelsPastTheGridReadItsLastColumnAndRow) {
    // Tiles of 2 x 2 over a 5 x 5 picture, a grid of 2 x 2 cells: column 4 and row 4 lie past
    // the grid and take the colours of its last column and row.
    Picture a = Grey(5, 5, std::vector<int>(25, 0));
    const Picture grid = Grey(2, 2, {40, 80, 120, 160});
    const bool noAbort = false;
    // With a weight of 50 against black, each pixel becomes half its cell's grey. For example, (0,
    // 0) gives 40 × 50 / 100 = 20.
    ASSERT_TRUE(BlendAndColorize(a, Picture(), grid, 2, 2, {100, false, true}, noAbort));
    EXPECT_EQ(GreyValues(a), (std::vector<int>{20, 20, 40, 40, 40,  //
                                               20, 20, 40, 40, 40,  //
                                               60, 60, 80, 80, 80,  //
                                               60, 60, 80, 80, 80,  //
                                               60, 60, 80, 80, 80}));
}

TEST(BlendAndColorize, MatchesThePixelByPixelFormulaOnLargerPictures) {
    const struct {
        int width, height, tile, gridColumns, gridRows, percent;
        bool blend, colorize;
    } cases[] = {
        {97, 61, 8, 12, 7, 50, true, true}, {97, 61, 8, 13, 8, 37, true, false},
        {40, 33, 5, 8, 6, 73, false, true}, {1, 25, 3, 1, 8, 100, true, true},
        {300, 2, 7, 40, 1, 11, true, true},
    };
    uint32_t seed = 100;
    const bool noAbort = false;
    for (const auto& c : cases) {
        Picture fast = RandomPicture(c.width, c.height, seed++);
        const Picture b = RandomPicture(c.width, c.height, seed++);
        const Picture grid = RandomPicture(c.gridColumns, c.gridRows, seed++);
        Picture slow = fast.Clone();
        const BlendOptions options{c.percent, c.blend, c.colorize};
        ASSERT_TRUE(BlendAndColorize(fast, b, grid, c.tile, c.tile, options, noAbort));
        ReferenceBlend(slow, b, grid, c.tile, c.tile, options);
        EXPECT_TRUE(SamePixels(fast, slow)) << c.width << "x" << c.height << " p " << c.percent;
    }
}

TEST(BlendAndColorize, ProgressEveryTenthRowThenBackToZero) {
    RecordingFrontEnd frontEnd;
    Picture a = RandomPicture(4, 25, 5);
    const Picture b = RandomPicture(4, 25, 6);
    const bool noAbort = false;
    // Progress is reported at rows 0, 10 and 20 of the 25, against a maximum of 25, with one pump
    // after each report. It is then set back to 0.
    ASSERT_TRUE(BlendAndColorize(a, b, Picture(), 0, 0, {50, true, false}, noAbort, frontEnd));
    EXPECT_EQ(frontEnd.maxima, (std::vector<int64_t>{25}));
    EXPECT_EQ(frontEnd.progress, (std::vector<int64_t>{0, 10, 20, 0}));
    EXPECT_EQ(frontEnd.pumps, 3);
}

TEST(BlendAndColorize, AStopSkipsTheRemainingRows) {
    RecordingFrontEnd frontEnd;
    bool abortRequested = false;
    frontEnd.onProgress = [&](int64_t row) {
        // Row 20 is still blended. The rows after it keep their original pixels, and progress
        // still returns to 0.
        if (row == 20) abortRequested = true;  // the Stop click arrives with this pump
    };
    const Picture original = RandomPicture(6, 47, 9);
    const Picture b = RandomPicture(6, 47, 10);
    Picture a = original.Clone();
    Picture expected = original.Clone();
    // The tile size of 1 only keeps the reference's division defined. With colorize off, the grid
    // is never read.
    ReferenceBlend(expected, b, Picture(), 1, 1, {60, true, false});
    ASSERT_TRUE(
        BlendAndColorize(a, b, Picture(), 0, 0, {60, true, false}, abortRequested, frontEnd));
    for (int y = 0; y < a.Height(); ++y) {
        const Picture& want = y <= 20 ? expected : original;
        EXPECT_EQ(std::memcmp(a.Row(y), want.Row(y), a.RowBytes()), 0) << "row " << y;
    }
    EXPECT_EQ(frontEnd.progress.back(), 0);
}

TEST(BlendAndColorize, RefusesInputsThatDoNotFit) {
    const Picture original = RandomPicture(4, 4, 3);
    const struct {
        const char* what;
        Picture b, grid;
        int tile;
        BlendOptions options;
    } cases[] = {
        {"source of another size", Picture(4, 3), Picture(1, 1), 4, {50, true, false}},
        {"no grid", Picture(4, 4), Picture(), 4, {50, false, true}},
        {"no tile size", Picture(4, 4), Picture(1, 1), 0, {50, false, true}},
        {"strength above 100", Picture(4, 4), Picture(1, 1), 4, {101, true, true}},
        {"strength below 0", Picture(4, 4), Picture(1, 1), 4, {-1, true, true}},
    };
    const bool noAbort = false;
    // Each refused call must return InvalidArgument and leave the mosaic picture untouched.
    for (const auto& c : cases) {
        Picture a = original.Clone();
        const Status s = BlendAndColorize(a, c.b, c.grid, c.tile, c.tile, c.options, noAbort);
        EXPECT_EQ(s.kind(), ErrorKind::InvalidArgument) << c.what;
        EXPECT_TRUE(SamePixels(a, original)) << c.what;
    }
}

// ---- sharpen -----------------------------------------------------------------------------

TEST(Sharpen, FlatPicturesStayFlat) {
    // The edge weights 41 − 2 × (5 + 3) add up to 25, the divisor, so a flat picture comes out
    // unchanged. That holds even at one-pixel widths and heights.
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 5}, {6, 1}, {7, 5}}) {
        const Picture flat = Flat(width, height, 13, 200, 77);
        Picture out;
        ASSERT_TRUE(SharpenInto(flat, out));
        EXPECT_TRUE(SamePixels(flat, out)) << width << "x" << height;
    }
}

TEST(Sharpen, RaisesTheContrastOfAnEdge) {
    // Left half 100, right half 150: the pixels beside the edge move apart,
    // (41 x 100 - 2 x (5 x 100 + 3 x 150)) / 25 = 88 and (41 x 150 - 2 x (5 x 150 + 3 x 100)) / 25
    // = 162; columns away from the edge keep their value.
    std::vector<int> values;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            values.push_back(x < 3 ? 100 : 150);
    const Picture edge = Grey(6, 4, values);
    Picture out;
    ASSERT_TRUE(SharpenInto(edge, out));
    const std::vector<int> sharpened = GreyValues(out);
    for (int y = 0; y < 4; ++y) {
        const std::vector<int> row(sharpened.begin() + y * 6, sharpened.begin() + y * 6 + 6);
        EXPECT_EQ(row, (std::vector<int>{100, 100, 88, 162, 150, 150})) << "row " << y;
    }
}

TEST(Sharpen, ClampsAndWorksInPlace) {
    const Picture edge = Grey(2, 1, {0, 255});
    Picture out;
    ASSERT_TRUE(SharpenInto(edge, out));
    // An edge between 0 and 255 would be pushed past either end, so the results are clamped.
    EXPECT_EQ(GreyValues(out), (std::vector<int>{0, 255}));

    Picture random = RandomPicture(31, 19, 4);
    Picture separate;
    ASSERT_TRUE(SharpenInto(random, separate));
    // Using the same picture as source and target must give the same result as sharpening into a
    // separate picture.
    ASSERT_TRUE(SharpenInto(random, random));
    EXPECT_TRUE(SamePixels(random, separate));
}

// ---- file-backed pictures and anti-alias -------------------------------------------------

TEST(FileBackedPicture, PixelsLiveInANamelessMappedFile) {
    ScratchFolder folder;
    {
        Picture picture;
        // The file is created in the given folder and its name is removed at once. Only the
        // mapping keeps the pixels, so the folder stays empty while the picture lives.
        ASSERT_TRUE(MakeFileBackedPicture(300, 200, PixelFormat::Bgr24, picture, folder.Path()));
        EXPECT_EQ(picture.Width(), 300);
        EXPECT_EQ(picture.Height(), 200);
        picture.Fill(1, 2, 3);
        EXPECT_EQ(picture.Pixel(299, 199)[2], 3);
        EXPECT_TRUE(folder.IsEmpty());  // the name is gone at once
        EXPECT_EQ(WorkFileMappings(folder.Path()), 1);
        picture.SetSize(300, 200);  // same size: stays in the file
        EXPECT_EQ(WorkFileMappings(folder.Path()), 1);
        picture.SetSize(10, 10);  // another size: back on the heap
        EXPECT_EQ(WorkFileMappings(folder.Path()), 0);
    }
    // Once the picture goes out of scope, no mapping or file is left.
    EXPECT_TRUE(folder.IsEmpty());
}

TEST(FileBackedPicture, FailuresLeaveThePictureAndFolderAlone) {
    ScratchFolder folder;
    Picture picture = Flat(2, 2, 9, 9, 9);
    const Status missing =
        MakeFileBackedPicture(10, 10, PixelFormat::Bgr24, picture, folder.Path() + "/none");
    EXPECT_EQ(missing.kind(), ErrorKind::WriteFailed);
    EXPECT_EQ(picture.Width(), 2);

    // A file size limit makes reserving the space fail after the file was created.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Files are limited to 64 KiB, while 1000 × 1000 pixels at three bytes each need 3,000,000
    // bytes.
    small.rlim_cur = 1 << 16;
    // With SIGXFSZ ignored, going over the size limit makes the write fail with an error instead
    // of ending the test process.
    sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status full =
        MakeFileBackedPicture(1000, 1000, PixelFormat::Bgr24, picture, folder.Path());
    // The limit and the handler are restored before any expectation, so a failed check cannot
    // leave them in place.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(full.kind(), ErrorKind::WriteFailed) << full.message();
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Pixel(1, 1)[0], 9);
    EXPECT_TRUE(folder.IsEmpty());
    EXPECT_EQ(WorkFileMappings(folder.Path()), 0);
}

TEST(AntiAlias, KeepsTheSizeSmoothsSeamsAndLeavesNoFile) {
    ScratchFolder folder;
    RecordingFrontEnd frontEnd;
    int mappedWhileRunning = -1;
    frontEnd.onProgress = [&](int64_t position) {
        // Counting the mappings at the halfway report shows the enlarged copy living in the work
        // file while the run is under way.
        if (position == 50) mappedWhileRunning = WorkFileMappings(folder.Path());
    };
    // Two flat halves: the flat parts stay, the seam gets in-between values.
    std::vector<int> values;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            values.push_back(x < 6 ? 40 : 200);
    Picture picture = Grey(12, 8, values);
    ASSERT_TRUE(AntiAliasPicture(picture, 2, folder.Path(), frontEnd));
    ASSERT_EQ(picture.Width(), 12);
    ASSERT_EQ(picture.Height(), 8);
    const std::vector<int> after = GreyValues(picture);
    // These read row 2. Columns 1 and 10, far from the seam, keep 40 and 200, while columns 5 and
    // 6 beside it move towards each other.
    EXPECT_EQ(after[2 * 12 + 1], 40);
    EXPECT_EQ(after[2 * 12 + 10], 200);
    EXPECT_GT(after[2 * 12 + 5], 40);
    EXPECT_LT(after[2 * 12 + 6], 200);
    EXPECT_EQ(mappedWhileRunning, 1);  // the enlarged copy lived in the work file
    EXPECT_TRUE(folder.IsEmpty());
    EXPECT_EQ(WorkFileMappings(folder.Path()), 0);
    EXPECT_EQ(frontEnd.maxima, (std::vector<int64_t>{100, 8}));
    EXPECT_EQ(frontEnd.progress, (std::vector<int64_t>{0, 50, 100}));

    const Picture flat = Flat(9, 7, 10, 120, 250);
    Picture smoothed = flat.Clone();
    ASSERT_TRUE(AntiAliasPicture(smoothed, 2, folder.Path()));
    // A flat picture stays the same after being enlarged and shrunk back, so it must come out
    // unchanged.
    EXPECT_TRUE(SamePixels(smoothed, flat));
}

TEST(AntiAlias, EqualsTheTwoResamplingsInMemory) {
    ScratchFolder folder;
    const Picture original = RandomPicture(37, 23, 12);
    Picture inFile = original.Clone();
    ASSERT_TRUE(AntiAliasPicture(inFile, 2, folder.Path()));
    Picture enlarged, inMemory = original.Clone();
    ResampleInto(original, enlarged, 74, 46, ResampleFilter::FastLinear);
    // Enlarging to 74 × 46 with FastLinear and shrinking back with Bicubic in memory must give the
    // same pixels as the file-backed run.
    ResampleInto(enlarged, inMemory, 37, 23, ResampleFilter::Bicubic);
    EXPECT_TRUE(SamePixels(inFile, inMemory));
    EXPECT_FALSE(SamePixels(inFile, original));
}

TEST(AntiAlias, WithoutAWorkFileTheCopyIsKeptInMemory) {
    ScratchFolder folder;
    const Picture original = RandomPicture(37, 23, 12);
    Picture inFile = original.Clone(), inMemory = original.Clone();
    ASSERT_TRUE(AntiAliasPicture(inFile, 2, folder.Path()));
    // When the work folder does not exist, the copy is kept in memory and the result is the same.
    // The missing folder must not be created.
    const Status s = AntiAliasPicture(inMemory, 2, folder.Path() + "/none");
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_TRUE(SamePixels(inFile, inMemory));
    EXPECT_FALSE(fs::exists(folder.Path() + "/none"));
}

TEST(AntiAlias, FailureLeavesThePictureAndNoFile) {
    ScratchFolder folder;
    const Picture original = RandomPicture(5, 5, 8);
    Picture picture = original.Clone();
    // A factor of 0 is refused before any work file is made.
    EXPECT_EQ(AntiAliasPicture(picture, 0, folder.Path()).kind(), ErrorKind::InvalidArgument);
    EXPECT_TRUE(SamePixels(picture, original));
    EXPECT_TRUE(folder.IsEmpty());
}

// The address space limited to what the process has: mapping the work file is a memory limit
// (OutOfMemory), not a failed write.
TEST(AntiAlias, NoAddressSpaceForTheWorkFileIsOutOfMemory) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer needs the address space";
    ScratchFolder folder;
    // Enlarged twice, 1500 × 1000 becomes 3000 × 2000 pixels at three bytes each, far more than
    // the 4096 kB of spare address space.
    const Picture original = RandomPicture(1500, 1000, 3);  // 18 MB enlarged
    Picture picture = original.Clone();
    Status s;
    {
        // The limit lives only in this block, so it is lifted before the expectations run.
        const AddressSpaceLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        s = AntiAliasPicture(picture, 2, folder.Path());
    }
    EXPECT_EQ(s.kind(), ErrorKind::OutOfMemory) << s.message();
    EXPECT_TRUE(SamePixels(picture, original));
    EXPECT_TRUE(folder.IsEmpty());
}

// ---- summary -----------------------------------------------------------------------------

class EnhanceTexts : public ::testing::Test {
  protected:
    void SetUp() override { LoadDefaultEnglish(); }
    // Clearing the texts keeps the English strings loaded here out of tests that expect none.
    void TearDown() override { Texts() = {}; }
};

TEST_F(EnhanceTexts, SummaryLines) {
    Preferences none;
    none.AntiAlias = none.Blur = none.Blend = none.Colorize = none.Sharpen = false;
    EXPECT_EQ(EnhancementSummary(none, 50, 3200),
              (std::vector<std::string>{"------- Enhancement summary ------------", "Enhancers:",
                                        "Amount of enhancement: 50 %", "Enhanced in  3.2 s"}));
    Preferences some = none;
    some.Blend = some.Sharpen = true;
    // Steps are listed in a fixed order, whichever were chosen.
    EXPECT_EQ(EnhancementSummary(some, 0, 0)[1], "Enhancers: Blend Sharpen");
    Preferences all = some;
    all.AntiAlias = all.Blur = all.Colorize = true;
    EXPECT_EQ(EnhancementSummary(all, 0, 0)[1],
              "Enhancers: Anti-alias (Blurred) Blend Colorize Sharpen");

    const struct {
        int64_t milliseconds;
        const char* line;
    } times[] = {{0, "Enhanced in  0.0 s"},
                 {3249, "Enhanced in  3.2 s"},
                 {12345, "Enhanced in 12.3 s"},
                 {123456, "Enhanced in 123.5 s"}};
    for (const auto& t : times)
        EXPECT_EQ(EnhancementSummary(all, 7, t.milliseconds)[3], t.line);
    EXPECT_EQ(EnhancementSummary(all, 7, 0)[2], "Amount of enhancement: 7 %");
}

// ---- AutoEnhance and UndoEnhancement ------------------------------------------------------

// A rendered 3 x 2 grid of 4 x 4 tiles: mosaic, enlarged source and grid colours.
class AutoEnhanceTest : public EnhanceTexts {
  protected:
    void SetUp() override {
        EnhanceTexts::SetUp();
        // Twelve by eight pixels is exactly three columns and two rows of 4 × 4 tiles. The grid
        // picture holds one colour per cell.
        ws.TileWidth = ws.TileHeight = 4;
        ws.GridColumns = 3;
        ws.GridRows = 2;
        ws.MosaicPicture = RandomPicture(12, 8, 21);
        ws.SourceOverlay = RandomPicture(12, 8, 22);
        ws.GridPicture = RandomPicture(3, 2, 23);
        ws.OutputPicture = ws.MosaicPicture.Clone();
        ws.OverlayLayer.Bitmap = ws.SourceOverlay.Clone();
        ws.BlendBar.Position = 50;
        // The columns, rows and tile size recorded for the mosaic match the grid. Changing
        // GridColumns later makes AutoEnhance refuse the workspace with InvalidArgument.
        ws.Mosaic = {MosaicKind::Normal, "", "", 3, 2, 4};      // made on the grid above
        // The clock starts at 1000, so a run that reads the time at its start and end reports 3.2
        // s.
        hooks.Milliseconds = [this] { return clock += 3200; };  // 3.2 s per reading
        hooks.WorkFolder = folder.Path();
    }

    void Choose(bool antiAlias, bool blur, bool blend, bool colorize, bool sharpen) {
        ws.Prefs.AntiAlias = antiAlias;
        ws.Prefs.Blur = blur;
        ws.Prefs.Blend = blend;
        ws.Prefs.Colorize = colorize;
        ws.Prefs.Sharpen = sharpen;
    }

    // The steps composed by hand from the pixel functions.
    Picture Expected() {
        // The mosaic is anti-aliased at factor 2, the source is blurred with count 2, and both are
        // blended with 4 × 4 tiles at the bar's position. The result is then sharpened into a
        // separate copy.
        Picture a = ws.MosaicPicture.Clone();
        Picture b = ws.SourceOverlay.Clone();
        const bool noAbort = false;
        if (ws.Prefs.AntiAlias) {
            EXPECT_TRUE(AntiAliasPicture(a, 2, folder.Path()));
        }
        if (ws.Prefs.Blur) BlurPasses(b, 2);
        const BlendOptions options{ws.BlendBar.Position, ws.Prefs.Blend, ws.Prefs.Colorize};
        EXPECT_TRUE(BlendAndColorize(a, b, ws.GridPicture, 4, 4, options, noAbort));
        Picture out = a.Clone();
        if (ws.Prefs.Sharpen) {
            EXPECT_TRUE(SharpenInto(a, out));
        }
        return out;
    }

    std::vector<std::string> LastLogLines(size_t n) const {
        const auto& lines = ws.Log.Lines();
        // At most the last n lines are taken, or all of them when the log is shorter.
        return {lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end()};
    }

    ScratchFolder folder;
    Workspace ws;
    RecordingFrontEnd frontEnd{ws};
    EnhanceHooks hooks;
    int64_t clock = 1000;
};

TEST_F(AutoEnhanceTest, EveryChoiceOfStepsGivesTheComposedResult) {
    for (int mask = 0; mask < 32; ++mask) {
        // Bits 1, 2, 4, 8 and 16 of the mask pick the five steps, so the 32 masks cover every
        // combination.
        Choose(mask & 1, mask & 2, mask & 4, mask & 8, mask & 16);
        const Picture expected = Expected();
        // Each run starts from an unenhanced workspace. OutputPicture changes between runs, but
        // the expected picture is always built from the untouched MosaicPicture.
        ws.Enhanced = false;
        const EnhanceOutcome outcome = AutoEnhance(ws, hooks);
        ASSERT_TRUE(outcome.Ran);
        ASSERT_TRUE(outcome.Result) << outcome.Result.message();
        EXPECT_TRUE(SamePixels(ws.OutputPicture, expected)) << "mask " << mask;
        EXPECT_TRUE(SamePixels(ws.OverlayLayer.Bitmap, expected)) << "mask " << mask;
        EXPECT_TRUE(ws.Enhanced);
        EXPECT_EQ(outcome.ButtonRole, EnhanceButtonRole::Undo);
        EXPECT_TRUE(outcome.ShowEnhancedView);
        EXPECT_TRUE(outcome.UpdateCreationLabels);
        EXPECT_FALSE(outcome.Aborted);
    }
    EXPECT_TRUE(folder.IsEmpty());
}

TEST_F(AutoEnhanceTest, AFinishedRunReportsItsStepsAndSummary) {
    Choose(false, true, true, false, true);
    ws.Prefs.Autosave = true;
    bool savedEnhanced = false;
    // The hook compares OutputPicture when the save happens, which shows the save comes after the
    // result is in place.
    hooks.Autosave = [&] { savedEnhanced = SamePixels(ws.OutputPicture, Expected()); };
    const EnhanceOutcome outcome = AutoEnhance(ws, hooks);
    ASSERT_TRUE(outcome.Result);
    EXPECT_TRUE(savedEnhanced);  // saved after OutputPicture took the result
    EXPECT_EQ(frontEnd.statuses, (std::vector<std::string>{"Removing artefacts", "Improving colors",
                                                           "Mosaic picture", "Ready"}));
    EXPECT_EQ(LastLogLines(4),
              (std::vector<std::string>{"------- Enhancement summary ------------",
                                        "Enhancers: (Blurred) Blend Sharpen",
                                        "Amount of enhancement: 50 %", "Enhanced in  3.2 s"}));
    // A finished run sets the overlay fully opaque.
    EXPECT_EQ(ws.OverlayLayer.MasterAlpha, 255);
    EXPECT_FALSE(ws.EnhanceBusy);
    EXPECT_FALSE(ws.AbortRequested);
    EXPECT_EQ(frontEnd.hidden, 1);
}

TEST_F(AutoEnhanceTest, NoEnhancersCopiesTheMosaic) {
    Choose(false, false, false, false, false);
    ws.OutputPicture.Fill(0, 0, 0);
    ASSERT_TRUE(AutoEnhance(ws, hooks).Result);
    EXPECT_TRUE(SamePixels(ws.OutputPicture, ws.MosaicPicture));
    EXPECT_EQ(LastLogLines(3)[0], "Enhancers:");
}

// Blur changes only the source, which only blend reads. With blend off, the output matches a run
// without blur, yet the summary still lists "(Blurred)".
TEST_F(AutoEnhanceTest, BlurWithoutBlendChangesNothingButIsListed) {
    Choose(false, true, false, true, false);
    ASSERT_TRUE(AutoEnhance(ws, hooks).Result);
    const Picture withBlur = ws.OutputPicture.Clone();
    EXPECT_EQ(LastLogLines(3)[0], "Enhancers: (Blurred) Colorize");
    Choose(false, false, false, true, false);
    ASSERT_TRUE(AutoEnhance(ws, hooks).Result);
    EXPECT_TRUE(SamePixels(ws.OutputPicture, withBlur));
}

// A stopped run puts the mosaic back as it was before: OutputPicture the mosaic, the overlay the
// source at its preview strength, and no switch to the enhanced view.
TEST_F(AutoEnhanceTest, AStopInTheBlendPutsTheMosaicBack) {
    // Forty rows is ten grid rows of 4, so the blend reaches row 10 before it ends.
    ws.MosaicPicture = RandomPicture(12, 40, 31);  // 10 grid rows of 4
    ws.SourceOverlay = RandomPicture(12, 40, 32);
    ws.GridPicture = RandomPicture(3, 10, 33);
    ws.GridRows = ws.Mosaic.Rows = 10;
    ws.OutputPicture = Flat(5, 5, 1, 2, 3);  // as a save may have left it
    ws.OverlayLayer.MasterAlpha = 40;
    Choose(false, false, true, true, true);
    frontEnd.onProgress = [&](int64_t row) {
        const bool blending =
            !frontEnd.statuses.empty() && frontEnd.statuses.back() == "Improving colors";
        // Checking the last status confines the stop to row 10 of the blend, not row 10 of another
        // step's progress.
        if (blending && row == 10) AbortAutoEnhance(ws);
    };
    const EnhanceOutcome outcome = AutoEnhance(ws, hooks);
    ASSERT_TRUE(outcome.Result);
    EXPECT_TRUE(outcome.Aborted);
    EXPECT_EQ(outcome.ButtonRole, EnhanceButtonRole::AutoEnhance);
    EXPECT_TRUE(outcome.ReapplyView);
    EXPECT_FALSE(outcome.ShowEnhancedView);
    EXPECT_FALSE(outcome.UpdateCreationLabels);
    EXPECT_TRUE(SamePixels(ws.OutputPicture, ws.MosaicPicture));
    EXPECT_TRUE(SamePixels(ws.OverlayLayer.Bitmap, ws.SourceOverlay));
    EXPECT_EQ(ws.OverlayLayer.MasterAlpha, 40);
    EXPECT_FALSE(ws.Enhanced);
    EXPECT_FALSE(ws.AbortRequested);
    EXPECT_FALSE(ws.EnhanceBusy);
    EXPECT_EQ(frontEnd.statuses.back(), "Ready");
    EXPECT_EQ(LastLogLines(4)[0], "------- Enhancement summary ------------");
}

TEST_F(AutoEnhanceTest, AStopAtTheFirstPauseSkipsEveryStep) {
    frontEnd.onPump = [&] {
        // Once the flag is set, later pumps do nothing. The run stops before its first step, so
        // only "Removing artefacts" and "Ready" are shown.
        if (!ws.AbortRequested) AbortAutoEnhance(ws);  // the Stop click, which pumps again
    };
    const Picture output = ws.OutputPicture.Clone();
    const int alpha = ws.OverlayLayer.MasterAlpha;
    const EnhanceOutcome outcome = AutoEnhance(ws, hooks);
    EXPECT_TRUE(outcome.Aborted);
    EXPECT_FALSE(outcome.ShowEnhancedView);
    EXPECT_EQ(frontEnd.statuses, (std::vector<std::string>{"Removing artefacts", "Ready"}));
    EXPECT_TRUE(SamePixels(ws.OutputPicture, output));
    EXPECT_EQ(ws.OverlayLayer.MasterAlpha, alpha);
    // A stopped run still logs its time line.
    EXPECT_EQ(LastLogLines(1)[0], "Enhanced in  3.2 s");
}

TEST_F(AutoEnhanceTest, BusyOrUnfitWorkspacesAreLeftAlone) {
    ws.EnhanceBusy = true;
    // A busy workspace makes both calls return without running and leaves the busy flag as it was.
    EXPECT_FALSE(AutoEnhance(ws, hooks).Ran);
    EXPECT_FALSE(UndoEnhancement(ws).Ran);
    EXPECT_TRUE(ws.EnhanceBusy);
    ws.EnhanceBusy = false;

    const struct {
        const char* what;
        std::function<void(Workspace&)> spoil;
        ErrorKind kind;
    } cases[] = {
        {"no mosaic made", [](Workspace& w) { w.Mosaic = {}; }, ErrorKind::NotFound},
        {"an Xtra large mosaic", [](Workspace& w) { w.Mosaic.Kind = MosaicKind::XtraLarge; },
         ErrorKind::NotFound},
        {"made on another grid", [](Workspace& w) { w.GridColumns = 4; },
         ErrorKind::InvalidArgument},
        {"no mosaic picture", [](Workspace& w) { w.MosaicPicture.Clear(); },
         ErrorKind::InvalidArgument},
        {"source of another size", [](Workspace& w) { w.SourceOverlay.SetSize(12, 7); },
         ErrorKind::InvalidArgument},
        {"no grid", [](Workspace& w) { w.GridPicture.Clear(); }, ErrorKind::InvalidArgument},
        {"blend bar past 100", [](Workspace& w) { w.BlendBar.Position = 101; },
         ErrorKind::InvalidArgument},
    };
    for (const auto& c : cases) {
        Workspace spoilt;
        spoilt.MosaicPicture = ws.MosaicPicture.Clone();
        spoilt.SourceOverlay = ws.SourceOverlay.Clone();
        spoilt.GridPicture = ws.GridPicture.Clone();
        spoilt.OutputPicture = ws.OutputPicture.Clone();
        spoilt.TileWidth = spoilt.TileHeight = 4;
        spoilt.GridColumns = ws.GridColumns;
        spoilt.GridRows = ws.GridRows;
        spoilt.Mosaic = ws.Mosaic;
        // Enhanced starts true, so the check below shows that a refused run does not clear it.
        spoilt.Enhanced = true;
        c.spoil(spoilt);
        const EnhanceOutcome outcome = AutoEnhance(spoilt, hooks);
        EXPECT_EQ(outcome.Result.kind(), c.kind) << c.what;
        EXPECT_EQ(outcome.ButtonRole, EnhanceButtonRole::AutoEnhance) << c.what;
        EXPECT_TRUE(spoilt.Enhanced) << c.what;
        // The log must be as long as a fresh workspace's log, meaning a refused run adds no line.
        EXPECT_EQ(spoilt.Log.Lines().size(), Workspace().Log.Lines().size()) << c.what;
        EXPECT_TRUE(SamePixels(spoilt.OutputPicture, ws.OutputPicture)) << c.what;
    }
}

// The anti-alias step fails for want of address space for its work file.
TEST_F(AutoEnhanceTest, AFailingStepEndsTheRunCleanly) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer needs the address space";
    Choose(true, true, true, true, true);
    hooks.WorkFolder = folder.Path();
    const Picture output = ws.OutputPicture.Clone();
    const size_t logLines = ws.Log.Lines().size();
    EnhanceOutcome outcome;
    {
        // No spare address space at all, so mapping the anti-alias work file cannot succeed.
        const AddressSpaceLimit limit(0);
        ASSERT_TRUE(limit.Set());
        outcome = AutoEnhance(ws, hooks);
    }
    EXPECT_EQ(outcome.Result.kind(), ErrorKind::OutOfMemory) << outcome.Result.message();
    EXPECT_EQ(outcome.ButtonRole, EnhanceButtonRole::AutoEnhance);
    EXPECT_TRUE(SamePixels(ws.OutputPicture, output));
    // A failed run adds no summary to the log.
    EXPECT_EQ(ws.Log.Lines().size(), logLines);
    EXPECT_FALSE(ws.Enhanced);
    EXPECT_FALSE(ws.EnhanceBusy);
    EXPECT_EQ(frontEnd.statuses.back(), "Ready");
    EXPECT_TRUE(folder.IsEmpty());
}

TEST_F(AutoEnhanceTest, UndoPutsTheMosaicBack) {
    ASSERT_TRUE(AutoEnhance(ws, hooks).Result);
    ASSERT_FALSE(SamePixels(ws.OutputPicture, ws.MosaicPicture));
    const EnhanceOutcome outcome = UndoEnhancement(ws);
    ASSERT_TRUE(outcome.Ran);
    ASSERT_TRUE(outcome.Result);
    EXPECT_TRUE(SamePixels(ws.OutputPicture, ws.MosaicPicture));
    EXPECT_TRUE(SamePixels(ws.OverlayLayer.Bitmap, ws.SourceOverlay));
    // Undo restores the overlay at the blend bar's preview strength, which is 50 from SetUp.
    EXPECT_EQ(ws.OverlayLayer.MasterAlpha, 50);
    EXPECT_EQ(outcome.ButtonRole, EnhanceButtonRole::AutoEnhance);
    EXPECT_TRUE(outcome.ShowBlendBarIfEnhancedView);
    EXPECT_TRUE(outcome.ReapplyView);
    EXPECT_TRUE(ws.Enhanced);  // undo leaves the flag
    EXPECT_FALSE(ws.EnhanceBusy);
}

}  // namespace
}  // namespace tz
