/*
 * Checks assorted helpers: the logbook and its saved file, status bar date text and panel layout,
 * UTF-8 character counting, size scaling with halves rounded to even, file sizes and folder
 * creation, memory figures read from proc text and shown in a front end, blending the overlay into
 * the mosaic for the viewer, the built-in default picture, and colour contrast. Tests that touch
 * files use a TempHome, whose Root() is the folder they write in, either as a local or through the
 * FolderTest fixture. The scale factor is process-wide; ScaleSizeTest expects 1.0 at its start and
 * sets it back to 1.0 at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ColourContrast.h"
#include "base/FileSystem.h"
#include "base/FrontEnd.h"
#include "base/ScaleSize.h"
#include "base/TextUtil.h"
#include "temp_home.h"
#include "viewer/ComposeViewedPicture.h"
#include "viewer/StatusBar.h"
#include "workspace/DefaultPicture.h"
#include "workspace/LogbookActions.h"
#include "workspace/MemoryFigures.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempHome;

// A mebibyte in bytes; kGiB is 2^30, so 5 x kGiB needs more than 32 bits.
constexpr uint64_t kMiB = 1048576;
constexpr uint64_t kGiB = 1024 * kMiB;

// ---- Logbook ----------------------------------------------------------------------------------

TEST(LogbookTest, AddLogLineAppendsTheTextAsItStands) {
    Workspace work;
    std::vector<std::string> seen;
    // The observer sees only lines added later, not the header line the log starts with.
    work.Log.SetObserver([&seen](const std::string& line) { seen.push_back(line); });
    AddLogLine(work, "Library: Food 1250");
    AddLogLine(work, "");
    // A new Workspace log begins with this header; an empty added line is kept as a line of its
    // own.
    const std::vector<std::string> expected{"Log book of actions and commands",
                                            "Library: Food 1250", ""};
    EXPECT_EQ(work.Log.Lines(), expected);
    EXPECT_EQ(seen, (std::vector<std::string>{"Library: Food 1250", ""}));
}

TEST(LogbookTest, SaveLogbookWritesEveryLineWithCarriageReturnAndLineFeed) {
    TempHome home;
    Workspace work;
    work.DesktopFolder = home.Root() + "/Desktop";
    fs::create_directories(work.DesktopFolder);
    const std::string file = work.DesktopFolder + "/Tessarin Zudi Log.txt";
    // A longer file already there must be replaced whole, not appended to or partly kept.
    testing::WriteFileBytes(file, "an older, longer log that must be replaced whole\n");
    AddLogLine(work, "Neuer Stil: Käse");
    ASSERT_TRUE(SaveLogbook(work));
    // LogbookFile names the file in DesktopFolder when one is set.
    EXPECT_EQ(LogbookFile(work), file);
    // Every line, the last one included, ends in CR LF, and the UTF-8 bytes go out unchanged.
    EXPECT_EQ(ReadFileBytes(file),
              "Log book of actions and commands\r\nNeuer Stil: K\xC3\xA4se\r\n");
}

TEST(LogbookTest, WithoutADesktopTheLogGoesToTheHomeFolder) {
    TempHome home;
    Workspace work;
    // DesktopFolder stays empty, and although DataFolder is set, the log lands in TempHome's root.
    work.DataFolder = home.Root() + "/data";
    ASSERT_TRUE(SaveLogbook(work));
    EXPECT_EQ(ReadFileBytes(home.Root() + "/Tessarin Zudi Log.txt"),
              "Log book of actions and commands\r\n");
}

// ---- Status bar -------------------------------------------------------------------------------

std::tm Time(int year, int month, int day, int hour, int minute, int second) {
    // Only the calendar fields are filled; weekday, day of year and daylight flag stay zero and
    // nothing is normalised, so the values reach DateTimeText as given.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(StatusBarTest, DateAndTimeText) {
    MonthNames german = EnglishMonthNames();
    // Index 2 replaces the third month, so the table is 0-based while months run from 1.
    german[2] = "M\xC3\xA4rz";
    const struct {
        std::tm time;
        const MonthNames& months;
        std::string text;
    } cases[] = {
        {Time(2026, 12, 12, 8, 40, 17), EnglishMonthNames(), "  12 December 2026   08:40 "},
        {Time(2027, 1, 1, 0, 5, 0), EnglishMonthNames(), "  1 January 2027   00:05 "},
        {Time(2026, 3, 9, 23, 59, 59), german, "  9 M\xC3\xA4rz 2026   23:59 "},
        {Time(999, 7, 31, 8, 59, 59), EnglishMonthNames(), "  31 July 0999   08:59 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeText(c.time, c.months), c.text);
}

TEST(StatusBarTest, PanelsAreRefittedUntilActivationAndOnceAMinute) {
    // Until activation a refit is due at any time; after it, 8:59:59 is not due and 9:00:00 is.
    EXPECT_TRUE(DateTimeRefitDue(false, Time(2026, 12, 12, 8, 59, 59)));
    EXPECT_FALSE(DateTimeRefitDue(true, Time(2026, 12, 12, 8, 59, 59)));
    EXPECT_TRUE(DateTimeRefitDue(true, Time(2026, 12, 12, 9, 0, 0)));
}

TEST(StatusBarTest, LayoutFitsTheTimePanelToItsText) {
    const struct {
        int clientWidth;
        std::string text;
        double scale;
        int panel2, panel3;
    } cases[] = {
        // 27 characters x 6.5 = 175.5, rounded to the even 176.
        {1013, "  12 December 2026   08:40 ", 1.0, 517, 176},
        // 219.375 at 1.25.
        {1013, "  12 December 2026   08:40 ", 1.25, 474, 219},
        // Characters, not bytes: "März" is 4 characters; 23 x 6.5 = 149.5 gives 150.
        {1013, "  19 M\xC3\xA4rz 2026   23:59 ", 1.0, 543, 150},
        // A window narrower than the fixed panels leaves panel 2 empty, never negative.
        {400, "  12 December 2026   08:40 ", 1.0, 0, 176},
    };
    for (const auto& c : cases) {
        // Panel 2 takes what the client width leaves after the fixed 120 and 200 and panel 3: 1013
        // - 320 - 176 = 517. The fixed widths are not scaled, since at 1.25 it is 1013 - 320 - 219
        // = 474.
        const StatusBarLayout layout = LayoutStatusBar(c.clientWidth, 120, 200, c.text, c.scale);
        EXPECT_EQ(layout.Panel3Width, c.panel3) << c.text << " at " << c.scale;
        EXPECT_EQ(layout.Panel2Width, c.panel2) << c.text << " at " << c.scale;
        // The progress bar starts after the two fixed panels, 120 + 200, and is as wide as panel
        // 2.
        EXPECT_EQ(layout.ProgressLeft, 320);
        EXPECT_EQ(layout.ProgressWidth, layout.Panel2Width);
    }
}

// ---- Text -------------------------------------------------------------------------------------

TEST(TextUtilTest, CharactersAreCodePoints) {
    // CharacterCount counts each complete UTF-8 sequence and each stray continuation byte as one;
    // DropLastCharacters removes that many characters from the end, so a text of four or fewer
    // characters becomes empty.
    const struct {
        std::string text;
        size_t count;
        std::string withoutFour;
    } cases[] = {
        {"/data/Food 1250.tlc", 19, "/data/Food 1250"},
        {"abcd", 4, ""},
        {"abc", 3, ""},
        {"", 0, ""},
        {"/Bibliothe\xCC\x80k.tlc", 16, "/Bibliothe\xCC\x80k"},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xA6z", 5, "a"},  // a é € bird z
        {"ab\x80\x80", 4, ""},                               // stray continuation bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharacterCount(c.text), c.count) << c.text;
        EXPECT_EQ(DropLastCharacters(c.text, 4), c.withoutFour) << c.text;
    }
    EXPECT_TRUE(EqualsIgnoringCase("VisualStyle", "VISUALstyle"));
    // Case is ignored, but a trailing space still makes the texts differ.
    EXPECT_FALSE(EqualsIgnoringCase("Blend", "Blend "));
}

// ---- Scale, files, folders --------------------------------------------------------------------

TEST(ScaleSizeTest, RoundsHalvesToEven) {
    // Size times factor, rounded half to even: 6.5 x 3 = 19.5 gives 20, 18.5 gives 18, 6.5 gives
    // 6, 7.5 gives 8, 24 x 1.25 gives 30.
    const struct {
        double size, factor;
        int expected;
    } cases[] = {
        {24, 1.25, 30},  {6.5 * 3, 1.0, 20}, {18.5, 1.0, 18}, {24, 1.0, 24},
        {120, 1.5, 180}, {6.5, 1.0, 6},      {7.5, 1.0, 8},   {0, 2.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleSizeBy(c.size, c.factor), c.expected) << c.size << " x " << c.factor;
    }
}

TEST(ScaleSizeTest, UsesTheWindowsFactor) {
    EXPECT_EQ(ScaleFactor(), 1.0);
    EXPECT_EQ(ScaleSize(6.5 * 3), 20);
    SetScaleFactor(1.25);
    EXPECT_EQ(ScaleSize(24), 30);
    EXPECT_EQ(ScaleSize(6.5 * 4), 32);  // 32.5 to the even 32
    // Restores the process-wide factor; EXPECT failures do not stop the test, so this line always
    // runs.
    SetScaleFactor(1.0);
}

// Each test gets its own TempHome, so created files and folders do not carry over.
class FolderTest : public ::testing::Test {
  protected:
    TempHome home;
};

TEST_F(FolderTest, FileSizeOfCountsBytesIn64Bits) {
    const std::string missing = home.Root() + "/missing.jpg";
    // A missing path and a folder both give 0.
    EXPECT_EQ(FileSizeOf(missing), 0);
    EXPECT_EQ(FileSizeOf(home.Root()), 0);  // a folder is no file
    const std::string small = home.Root() + "/small.bin";
    testing::WriteFileBytes(small, std::string(1234, 'x'));
    EXPECT_EQ(FileSizeOf(small), 1234);
    const std::string large = home.Root() + "/large.bin";  // sparse: takes no disk space
    testing::WriteFileBytes(large, "");
    // A sparse 5 GiB file costs no disk space yet has a size beyond 32 bits, which FileSizeOf must
    // return whole.
    fs::resize_file(large, 5 * kGiB);
    EXPECT_EQ(FileSizeOf(large), static_cast<int64_t>(5 * kGiB));
}

TEST_F(FolderTest, ForceFolderCreatesEveryMissingParent) {
    const std::string c = home.Root() + "/A/B/C";
    // Every missing level is created; calling again on an existing folder leaves its contents, and
    // a trailing slash is accepted.
    ForceFolder(c);
    EXPECT_TRUE(fs::is_directory(home.Root() + "/A"));
    EXPECT_TRUE(fs::is_directory(home.Root() + "/A/B"));
    EXPECT_TRUE(fs::is_directory(c));
    testing::WriteFileBytes(c + "/keep.txt", "x");
    ForceFolder(c);  // exists: nothing happens
    EXPECT_EQ(ReadFileBytes(c + "/keep.txt"), "x");
    ForceFolder(home.Root() + "/D/E/");
    EXPECT_TRUE(fs::is_directory(home.Root() + "/D/E"));
}

TEST_F(FolderTest, ForceFolderBelowAFileFailsQuietly) {
    testing::WriteFileBytes(home.Root() + "/file", "x");
    // Fails without throwing; "file" stays a file with its contents.
    ForceFolder(home.Root() + "/file/sub/folder");
    EXPECT_FALSE(fs::exists(home.Root() + "/file/sub"));
    EXPECT_EQ(ReadFileBytes(home.Root() + "/file"), "x");
}

// ---- Memory figures ---------------------------------------------------------------------------

TEST(MemoryFiguresTest, MegabytesAreRoundedHalvesToEvenAndNeverWrap) {
    // Megabytes are bytes / 2^20 rounded half to even, working first, available second. 4097 GiB
    // is 4097 x 1024 = 4195328 MB, a byte count far past 32 bits; half a mebibyte minus one byte
    // gives 0 and plus one gives 1.
    const struct {
        uint64_t working, available;
        std::string text;
    } cases[] = {
        {3 * kGiB, 8 * kGiB, "3072 / 8192 MB"},
        {5 * kGiB + kMiB / 2, 64 * kGiB, "5120 / 65536 MB"},  // 5120.5 to the even 5120
        {kMiB + kMiB / 2, 2 * kMiB + kMiB / 2, "2 / 2 MB"},   // 1.5 up, 2.5 down
        {kMiB / 2 - 1, kMiB / 2 + 1, "0 / 1 MB"},
        {4097 * kGiB, 0, "4195328 / 0 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoryFiguresText(c.working, c.available), c.text);
}

TEST(MemoryFiguresTest, ReadsKilobyteFieldsOfProcFiles) {
    // The name must match the whole field before the colon, so VmRSSX is skipped; spaces before
    // the number are skipped and the kB value times 1024 gives bytes: 3145728 x 1024 = 3 GiB.
    const std::string status =
        "Name:\ttzcore_tests\nVmRSSX:\t1 kB\nVmRSS:\t  3145728 kB\nVmSwap:\t0 kB\n";
    EXPECT_EQ(ProcFieldBytes(status, "VmRSS"), 3 * kGiB);
    EXPECT_EQ(ProcFieldBytes(status, "VmSwap"), 0u);
    // A missing field, a value that is no number and one too large for 64 bits all give nullopt.
    EXPECT_EQ(ProcFieldBytes(status, "VmHWM"), std::nullopt);
    EXPECT_EQ(ProcFieldBytes("MemAvailable: lots kB\n", "MemAvailable"), std::nullopt);
    EXPECT_EQ(ProcFieldBytes("MemAvailable: 99999999999999999999 kB\n", "MemAvailable"),
              std::nullopt);
    // The last line needs no newline: 12 x 1024 = 12288.
    EXPECT_EQ(ProcFieldBytes("MemAvailable: 12 kB", "MemAvailable"), 12288u);
}

// A FrontEnd that records the memory text instead of showing it, with the memory panel switched on
// or off.
class RecordingFrontEnd : public FrontEnd {
  public:
    explicit RecordingFrontEnd(bool panel) : panel_(panel) {}
    bool ShowsMemoryPanel() const override { return panel_; }
    void SetMemoryText(const std::string& text) override { memoryText = text; }
    std::string memoryText;

  private:
    bool panel_;
};

TEST(MemoryFiguresTest, ShowMemoryFiguresFillsTheMemoryPanelOnlyWhereThereIsOne) {
    RecordingFrontEnd none(false);
    ShowMemoryFigures(none);
    // Without a memory panel nothing is written.
    EXPECT_EQ(none.memoryText, "");
    RecordingFrontEnd frontEnd(true);
    ShowMemoryFigures(frontEnd);
    long long working = 0, available = 0;
    int consumed = 0;
    // %n stores how many characters were read and is not counted in sscanf's return value, so the
    // next check proves nothing follows "MB".
    ASSERT_EQ(std::sscanf(frontEnd.memoryText.c_str(), "%lld / %lld MB%n", &working, &available,
                          &consumed),
              2)
        << frontEnd.memoryText;
    EXPECT_EQ(static_cast<size_t>(consumed), frontEnd.memoryText.size()) << frontEnd.memoryText;
    // Real figures of this process vary, so only their sign is checked.
    EXPECT_GT(working, 0);  // this process takes some memory
    EXPECT_GT(available, 0);
}

// ---- Viewed picture ---------------------------------------------------------------------------

void FillBgra(Picture& picture, int width, int height, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    picture.SetSize(width, height, PixelFormat::Bgra32);
    picture.Fill(b, g, r, a);
}

// Copies one pixel's bytes, three or four depending on the format.
std::vector<uint8_t> PixelOf(const Picture& picture, int x, int y) {
    const uint8_t* p = picture.Pixel(x, y);
    return std::vector<uint8_t>(p, p + picture.BytesPerPixel());
}

TEST(ComposeViewedPictureTest, EveryPairOfBytesOfAnOpaqueMosaic) {
    // The mosaic's bytes run along x, the overlay's along y: every pair meets in channel 0. A
    // narrower overlay leaves a row end of odd length and mosaic columns without overlay.
    for (const int overlayWidth : {256, 251}) {
        Workspace work;
        Picture& mosaic = work.MosaicLayer.Bitmap;
        Picture& overlay = work.OverlayLayer.Bitmap;
        mosaic.SetSize(256, 256, PixelFormat::Bgr24);
        overlay.SetSize(overlayWidth, 256, PixelFormat::Bgr24);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                uint8_t* m = mosaic.Pixel(x, y);
                m[0] = static_cast<uint8_t>(x);
                m[1] = static_cast<uint8_t>(255 - x);
                m[2] = static_cast<uint8_t>((x + 3 * y) % 256);
                if (x >= overlayWidth) continue;
                uint8_t* o = overlay.Pixel(x, y);
                o[0] = static_cast<uint8_t>(y);
                o[1] = m[2];
                o[2] = m[1];
            }
        }
        // 0 leaves the mosaic, and 100 gives the overlay a weight of 100 of 255.
        for (const int p : {0, 1, 50, 99, 100}) {
            work.BlendBar.Position = p;
            Picture dest;
            ASSERT_TRUE(ComposeViewedPicture(work, dest));
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < 256; ++x) {
                    for (int c = 0; c < 3; ++c) {
                        const int m = mosaic.Pixel(x, y)[c];
                        // Beyond the overlay's width the mosaic bytes pass through unchanged.
                        if (x >= overlayWidth) {
                            ASSERT_EQ(dest.Pixel(x, y)[c], m);
                            continue;
                        }
                        const int o = overlay.Pixel(x, y)[c];
                        // No sum divided by 255 ends in a half, so no tie rule is needed.
                        const int expected = static_cast<int>(
                            std::lround((m * (255.0 - p) + o * static_cast<double>(p)) / 255.0));
                        ASSERT_EQ(dest.Pixel(x, y)[c], expected)
                            << "p " << p << " m " << m << " o " << o << " width " << overlayWidth;
                    }
                }
            }
        }
    }
}

// A part of a row is the same part of the whole composed row, wherever it starts and ends:
// inside and beyond a narrower overlay, for opaque and 32-bit mosaics.
TEST(ComposeViewedPictureTest, APartOfARowIsThatPartOfTheWholeRow) {
    for (const PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
        Workspace work;
        Picture& mosaic = work.MosaicLayer.Bitmap;
        mosaic.SetSize(40, 3, format);
        // Neighbouring bytes get differing values, so a shifted or swapped byte changes the
        // result.
        for (size_t i = 0; i < mosaic.ByteSize(); ++i)
            mosaic.Data()[i] = static_cast<uint8_t>(i * 37 % 251);
        if (format == PixelFormat::Bgra32)
            for (int x = 0; x < 40; ++x)
                mosaic.Pixel(x, 1)[3] = static_cast<uint8_t>(x * 6);
        Picture& overlay = work.OverlayLayer.Bitmap;
        // The overlay covers 25 of 40 columns and 2 of 3 rows, so row 2 and columns 25 to 39 are
        // mosaic only.
        overlay.SetSize(25, 2, format);
        for (size_t i = 0; i < overlay.ByteSize(); ++i)
            overlay.Data()[i] = static_cast<uint8_t>(i * 11 % 253);
        work.BlendBar.Position = 40;
        Picture whole;
        ASSERT_TRUE(ComposeViewedPicture(work, whole));
        // Whole row, empty span, inside the overlay, across its edge at 25, starting at that edge,
        // and the last pixel alone.
        const std::pair<int, int> spans[] = {{0, 40},  {0, 0},   {3, 17},
                                             {20, 30}, {25, 40}, {39, 40}};
        for (int y = 0; y < 3; ++y) {
            for (const auto& [left, right] : spans) {
                // Three bytes per pixel whatever the mosaic format, matching the composed
                // picture's 24-bit rows.
                std::vector<uint8_t> part(3 * (right - left));
                // Only columns left to right - 1 of row y are written.
                ComposeRowSpan(work, y, left, right, part.data());
                EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.Pixel(left, y)))
                    << static_cast<int>(format) << " row " << y << " " << left << "-" << right;
            }
        }
    }
}

TEST(ComposeViewedPictureTest, BlendsTheSourceIntoTheMosaicByTheBlendBar) {
    // Per channel round((M x (255 - p) + O x p) / 255) for an opaque mosaic.
    const struct {
        int p;
        std::vector<uint8_t> bgr;
    } cases[] = {
        {0, {200, 100, 0}},
        {50, {161, 90, 50}},    // 160.78, 90.20, 50
        {100, {122, 80, 100}},  // 121.57, 80.39, 100
    };
    for (const auto& c : cases) {
        Workspace work;
        FillBgra(work.MosaicLayer.Bitmap, 4, 3, 200, 100, 0, 255);
        // The overlay covers the mosaic's top-left 2 x 2 pixels; the result is 24-bit and the
        // mosaic's size, and the pixels outside the overlay keep the mosaic colour.
        FillBgra(work.OverlayLayer.Bitmap, 2, 2, 0, 50, 255, 255);
        work.BlendBar.Position = c.p;
        Picture dest;
        ASSERT_TRUE(ComposeViewedPicture(work, dest));
        ASSERT_EQ(dest.Format(), PixelFormat::Bgr24);
        ASSERT_EQ(dest.Width(), 4);
        ASSERT_EQ(dest.Height(), 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const std::vector<uint8_t> mosaic{200, 100, 0};
                const bool inside = x < 2 && y < 2;
                EXPECT_EQ(PixelOf(dest, x, y), inside ? c.bgr : mosaic)
                    << "p " << c.p << " at " << x << "," << y;
            }
        }
    }
}

TEST(ComposeViewedPictureTest, TheMosaicsOwnAlphaWeighsIn) {
    Workspace work;
    FillBgra(work.MosaicLayer.Bitmap, 1, 1, 200, 0, 255, 128);
    // The overlay's alpha is 0, yet it still takes part, so only the mosaic's alpha weighs in.
    FillBgra(work.OverlayLayer.Bitmap, 3, 3, 0, 255, 255, 0);
    work.BlendBar.Position = 0;
    Picture dest;
    ASSERT_TRUE(ComposeViewedPicture(work, dest));
    // Weight 128/255: 200 x 128 / 255 = 100.39; 255 x 127 / 255 = 127; 255.
    EXPECT_EQ(PixelOf(dest, 0, 0), (std::vector<uint8_t>{100, 127, 255}));
    work.BlendBar.Position = 100;  // weight 128 x 155 / 255 = 77.8 of 255
    ASSERT_TRUE(ComposeViewedPicture(work, dest));
    // Blue 200 x 77.8 / 255 = 61.0, green 255 x 177.2 / 255 = 177.2; red is 255 in both layers.
    EXPECT_EQ(PixelOf(dest, 0, 0), (std::vector<uint8_t>{61, 177, 255}));
}

TEST(ComposeViewedPictureTest, AnEmptyOverlayLeavesTheMosaic) {
    Workspace work;
    FillBgra(work.MosaicLayer.Bitmap, 2, 2, 1, 2, 3, 255);
    Picture dest;
    // Without an overlay the mosaic comes back with its alpha dropped.
    ASSERT_TRUE(ComposeViewedPicture(work, dest));
    EXPECT_EQ(PixelOf(dest, 1, 1), (std::vector<uint8_t>{1, 2, 3}));
    work.MosaicLayer.Bitmap.Clear();
    // An empty mosaic still counts as success and leaves the result empty.
    ASSERT_TRUE(ComposeViewedPicture(work, dest));
    EXPECT_TRUE(dest.Empty());
}

// ---- Default picture --------------------------------------------------------------------------

TEST(DefaultPictureTest, IsACompleteJpegOf105By105ColourPixels) {
    // The embedded JPEG file of the default picture.
    const std::span<const uint8_t> jpeg = DefaultPictureBytes();
    ASSERT_GT(jpeg.size(), 500u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);  // start of image
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);  // end of image
    // Walk the marker segments up to the frame header.
    size_t at = 2;
    bool frameFound = false;
    // Each segment's two-byte big-endian length counts itself but not the marker, so the next
    // segment starts at at + 2 + length; the walk stops at a byte other than 0xFF or too close to
    // the end.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const uint8_t marker = jpeg[at + 1];
        const size_t length = (jpeg[at + 2] << 8) | jpeg[at + 3];
        ASSERT_GE(length, 2u);
        ASSERT_LE(at + 2 + length, jpeg.size());
        // Markers 0xC0 to 0xC2 are baseline, extended and progressive frame headers; frame[0] is
        // the sample precision, followed by height, width and component count.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            const uint8_t* frame = &jpeg[at + 4];
            EXPECT_EQ((frame[1] << 8) | frame[2], 105);  // height
            EXPECT_EQ((frame[3] << 8) | frame[4], 105);  // width
            EXPECT_EQ(frame[5], 3);                      // components
            frameFound = true;
            break;
        }
        at += 2 + length;
    }
    EXPECT_TRUE(frameFound);
    // The file name is placed directly in the given folder.
    EXPECT_EQ(DefaultPictureFile("/data"), "/data/TesZudiDodo.jpg");
}

}  // namespace
}  // namespace tz

namespace tz {
namespace {

// Known values of the accessibility guidelines' contrast ratio.
TEST(ColourContrast, KnownRatios) {
    // ContrastRatio follows the guidelines' (lighter + 0.05) / (darker + 0.05) and is the same in
    // either order. Pure red on white is 4.0 and pure blue about 8.6, so 0xFF0000 giving 4.0 shows
    // the highest byte is read as red here, unlike HtmlColour.
    const struct {
        uint32_t a, b;
        double ratio;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0x000000, 21.0}, {0x777777, 0x777777, 1.0},
        {0x767676, 0xFFFFFF, 4.54},  // the lightest grey readable on white
        {0x777777, 0xFFFFFF, 4.48},  // one step lighter is not
        {0xFF0000, 0xFFFFFF, 4.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " " << c.b;
}

}  // namespace
}  // namespace tz
