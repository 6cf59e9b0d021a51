/*
 * Tests for saving the finished mosaic: the proposed file name, the size line in the log, the file
 * format chosen from the extension, and what gets written in normal, enhanced and Xtra large mode.
 * They also cover the automatic save's handling of existing files, and how failed saves are
 * reported. SaveTest prepares a workspace with an opaque black mosaic layer over an opaque white
 * overlay and remembers where the log ended, so each test sees only the log lines its own saves
 * added. Every save goes through ShownBy with the recording front end, whose Warnings,
 * Informations, Status and Pumps the tests check afterwards.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "imageio/ImageIO.h"
#include "output/SaveMosaic.h"
#include "output_fixtures.h"
#include "recording_frontend.h"
#include "temp_home.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::ShownBy;

namespace fs = std::filesystem;
using testing::OutputTest;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The part after the last dot is dropped and "_mosaic.jpg" is appended, so "my.holiday.tif" keeps
// its inner dot, and a name with no dot, the empty one included, just gets the suffix.
TEST(ProposedMosaicName, ReplacesTheExtensionFromTheLastDot) {
    const struct {
        const char* source;
        const char* proposed;
    } cases[] = {
        {"beach.png", "beach_mosaic.jpg"},
        {"photo.jpeg", "photo_mosaic.jpg"},
        {"scan", "scan_mosaic.jpg"},
        {"my.holiday.tif", "my.holiday_mosaic.jpg"},
        {"", "_mosaic.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedMosaicName(c.source), c.proposed) << c.source;
}

// This fixture only reuses OutputTest's set-up and adds no members.
class FileSizeLineTest : public OutputTest {};

// Below 1,024,000 bytes the size is shown as whole kilobytes of 1024 bytes; from there on it is
// shown as megabytes of 1,024,000 bytes with one decimal. For example 512,000 / 1024 = 500 kb, and
// 2,500,000 / 1,024,000 = 2.44, shown as 2.4 Mb. The int64_t field is needed because the last
// case, 5,120,000,000, is beyond 32 bits.
TEST_F(FileSizeLineTest, KilobytesBelowAThousandElseMegabytesOf1024000) {
    const struct {
        int64_t bytes;
        const char* line;
    } cases[] = {
        {0, "File size: 0 kb"},
        {512'000, "File size: 500 kb"},
        {1'536, "File size: 2 kb"},         // 1.5 rounds to even
        {2'560, "File size: 2 kb"},         // 2.5 rounds to even
        {1'023'999, "File size: 1000 kb"},  // 999.999 kilobytes: still below 1000
        {1'024'000, "File size: 1.0 Mb"},   // exactly 1000 kilobytes
        {2'500'000, "File size: 2.4 Mb"},
        {5'120'000'000, "File size: 5000.0 Mb"},  // beyond 32 bits
    };
    // Streaming the byte count names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(FileSizeLine(c.bytes), c.line) << c.bytes;
}

// A workspace holding a rendered mosaic: a black opaque mosaic layer over a white source layer.
class SaveTest : public OutputTest {
  protected:
    void SetUp() override {
        OutputTest::SetUp();
        work.Front = &frontEnd;
        // Both layers share the mosaic's size and are fully opaque, so a composed pixel's value
        // shows how much of the white overlay came through the black mosaic.
        work.MosaicLayer.Bitmap.SetSize(kWidth, kHeight, PixelFormat::Bgra32);
        work.MosaicLayer.Bitmap.Fill(0, 0, 0, 255);
        work.OverlayLayer.Bitmap.SetSize(kWidth, kHeight, PixelFormat::Bgra32);
        work.OverlayLayer.Bitmap.Fill(255, 255, 255, 255);
        // SourceName is the base of the proposed name, and DesktopFolder points at the test folder
        // so the dialog starts there.
        work.SourceName = "beach.png";
        work.DesktopFolder = dir.string();
        work.Mosaic.Kind = MosaicKind::Normal;
        // The log may already hold lines after set-up; NewLogLines skips these.
        firstLine = work.Log.Lines().size();
    }

    // It returns the lines from index firstLine to the end, and it relies on the log only growing
    // during a test.
    std::vector<std::string> NewLogLines() const {
        const auto& lines = work.Log.Lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(firstLine), lines.end()};
    }

    // The blue, green and red of the saved file's first pixel.
    std::vector<int> FirstPixelOf(const std::string& path) {
        Picture read;
        // On a failed load the test is marked failed and an empty vector is returned, so the
        // caller's comparison fails instead of reading a missing pixel.
        EXPECT_TRUE(LoadPictureFile(path, read).ok()) << path;
        if (read.Empty()) return {};
        const uint8_t* p = read.Pixel(0, 0);
        return {p[0], p[1], p[2]};
    }

    static constexpr int kWidth = 40, kHeight = 30;
    Workspace work;
    size_t firstLine = 0;
};

// Each name is saved, and the first bytes of the file are compared with the signature in the
// table. Upper-case extensions work too, and a name without an extension is written in the same
// format as ".jpg".
TEST_F(SaveTest, TheFormatFollowsTheExtension) {
    const struct {
        const char* name;
        std::string signature;
    } cases[] = {
        {"x.png", "\x89PNG"},
        {"x.PNG", "\x89PNG"},
        {"x.bmp", "BM"},
        {"x.jpg", "\xFF\xD8\xFF"},
        {"x.jpeg", "\xFF\xD8\xFF"},
        {"x.JPG", "\xFF\xD8\xFF"},
        {"x", "\xFF\xD8\xFF"},
        {"x.tif", std::string("II*\0", 4)},
        {"x.webp", "RIFF"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ShownBy(frontEnd, SaveChosenFile(work, PathOf(c.name))).ok()) << c.name;
        EXPECT_EQ(ReadFileBytes(dir / c.name).substr(0, c.signature.size()), c.signature) << c.name;
    }
    // An extension without a writer: the user is told which there are, nothing is written.
    const size_t logLines = work.Log.Lines().size();
    // A ".gif" name gives Unsupported. The single warning lists the writable extensions, and
    // comparing with the earlier count shows no log line was added.
    EXPECT_EQ(ShownBy(frontEnd, SaveChosenFile(work, PathOf("x.gif"))).kind(),
              ErrorKind::Unsupported);
    EXPECT_FALSE(fs::exists(dir / "x.gif"));
    ASSERT_EQ(frontEnd.Warnings.size(), 1u);
    EXPECT_NE(frontEnd.Warnings[0].find(".tif .tiff .webp"), std::string::npos);
    EXPECT_EQ(work.Log.Lines().size(), logLines);
}

// LastSavedSize and the size line both come from the file as it lies on disk, and the first log
// line names only the file, not its folder.
TEST_F(SaveTest, LogsTheNameAndSizeAndKeepsTheSize) {
    ASSERT_TRUE(ShownBy(frontEnd, SaveChosenFile(work, PathOf("beach_mosaic.bmp"))).ok());
    const int64_t size = static_cast<int64_t>(fs::file_size(dir / "beach_mosaic.bmp"));
    EXPECT_EQ(work.LastSavedSize, size);
    EXPECT_EQ(NewLogLines(),
              (std::vector<std::string>{"File saved as: beach_mosaic.bmp", FileSizeLine(size)}));
    EXPECT_TRUE(frontEnd.Warnings.empty());
}

// With blend position p, the composed pixel is p in every channel: 0, 50 and 100 here. PNG is
// lossless, so the value read back must match exactly.
TEST_F(SaveTest, AnUnenhancedMosaicIsSavedAsTheBlendPreviewShowsIt) {
    // Black mosaic over white source: the source shines through with p / 255 of its value.
    for (const int p : {0, 50, 100}) {
        work.BlendBar.Position = p;
        const std::string path = PathOf("blend" + std::to_string(p) + ".png");
        ASSERT_TRUE(ShownBy(frontEnd, SaveChosenFile(work, path)).ok());
        EXPECT_EQ(FirstPixelOf(path), (std::vector<int>{p, p, p})) << p;
        // A default save leaves the composed picture in work.OutputPicture.
        EXPECT_EQ(work.OutputPicture.Pixel(0, 0)[0], p) << "OutputPicture is the composed picture";
    }
}

// With Enhanced set, OutputPicture is written as it stands. Blend position 100 would otherwise
// change it, yet the file keeps 10, 20, 30.
TEST_F(SaveTest, AnEnhancedPictureIsSavedUnchanged) {
    work.Enhanced = true;
    work.BlendBar.Position = 100;
    work.OutputPicture.SetSize(kWidth, kHeight);
    work.OutputPicture.Fill(10, 20, 30);
    ASSERT_TRUE(ShownBy(frontEnd, SaveChosenFile(work, PathOf("enhanced.bmp"))).ok());
    EXPECT_EQ(FirstPixelOf(PathOf("enhanced.bmp")), (std::vector<int>{10, 20, 30}));
}

TEST_F(SaveTest, XtraLargeModeSavesTheXtraPicture) {
    work.XtraLargeOn = true;
    work.Mosaic.Kind = MosaicKind::XtraLarge;
    Picture xtra(8, 8);
    xtra.Fill(1, 2, 3);
    ASSERT_TRUE(ShownBy(frontEnd, SaveChosenFile(work, PathOf("xtra.png"), &xtra)).ok());
    EXPECT_EQ(FirstPixelOf(PathOf("xtra.png")), (std::vector<int>{1, 2, 3}));

    EXPECT_FALSE(ShownBy(frontEnd, SaveChosenFile(work, PathOf("none.png"))).ok());
    EXPECT_FALSE(fs::exists(dir / "none.png"));
}

// On random bytes the JPEG size depends strongly on quality. The quality-95 file must be more than
// twice the size of the quality-10 file, which shows that Prefs.JpegQuality reaches the writer.
// The inner loop assumes three bytes per pixel in OutputPicture.
TEST_F(SaveTest, JpegFilesUseTheResultQuality) {
    work.Enhanced = true;
    work.OutputPicture.SetSize(64, 64);
    uint32_t noise = 12345;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64 * 3; ++x) {
            // Unsigned arithmetic wraps modulo 2^32, and the top eight bits become the byte.
            noise = noise * 1103515245u + 12345u;
            work.OutputPicture.Row(y)[x] = static_cast<uint8_t>(noise >> 24);
        }
    }
    work.Prefs.JpegQuality = 10;
    ASSERT_TRUE(ShownBy(frontEnd, SaveChosenFile(work, PathOf("low.jpg"))).ok());
    work.Prefs.JpegQuality = 95;
    ASSERT_TRUE(ShownBy(frontEnd, SaveChosenFile(work, PathOf("high.jpg"))).ok());
    EXPECT_LT(fs::file_size(dir / "low.jpg") * 2, fs::file_size(dir / "high.jpg"));
}

// Noise, so that every block of a JPEG file gets coefficients of its own.
void FillWithNoise(Picture& picture, uint32_t seed) {
    for (int y = 0; y < picture.Height(); ++y) {
        uint8_t* row = picture.Row(y);
        for (size_t i = 0; i < picture.RowBytes(); ++i) {
            seed = seed * 1103515245u + 12345u;
            row[i] = static_cast<uint8_t>(seed >> 24);
        }
    }
}

// Each case is saved twice. First comes the default save, which keeps the composed picture in
// OutputPicture; then a NotKept save, which composes while writing. The two files must be byte for
// byte the same, and the second save must leave OutputPicture untouched.
TEST_F(SaveTest, ComposingWhileWritingGivesTheSameJpegFileAndLeavesOutputPictureAlone) {
    const struct {
        int width, height;  // the mosaic's; the source layer is smaller on both sides
        PixelFormat mosaicFormat;
        bool enhanced;
    } cases[] = {
        {40, 30, PixelFormat::Bgr24, false},       // written in one piece
        {1100, 1000, PixelFormat::Bgr24, false},   // in strips, each composed on its own
        {1100, 1000, PixelFormat::Bgra32, false},  // a mosaic with alpha of its own
        {300, 200, PixelFormat::Bgr24, true},      // an enhanced picture is written as it is
    };
    // A position between the two ends, so both layers count in every composed pixel.
    work.BlendBar.Position = 37;
    for (const auto& c : cases) {
        // The name carries the size, the format number and the enhanced flag, so each case writes
        // its own files and a failure names its case.
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + "-" +
                                 std::to_string(static_cast<int>(c.mosaicFormat)) +
                                 (c.enhanced ? "-enhanced" : "");
        work.MosaicLayer.Bitmap.SetSize(c.width, c.height, c.mosaicFormat);
        FillWithNoise(work.MosaicLayer.Bitmap, 1);
        // The overlay is 24 by 7 pixels smaller than the mosaic, so composing must cope with a
        // source that does not cover the whole mosaic.
        work.OverlayLayer.Bitmap.SetSize(c.width - 24, c.height - 7, PixelFormat::Bgr24);
        FillWithNoise(work.OverlayLayer.Bitmap, 2);
        work.Enhanced = c.enhanced;
        work.OutputPicture.SetSize(c.width, c.height);
        FillWithNoise(work.OutputPicture, 3);

        ASSERT_TRUE(ShownBy(frontEnd, SaveChosenFile(work, PathOf(name + "-kept.jpg"))).ok())
            << name;
        // This copy is taken after the kept save, so for unenhanced cases it holds the composed
        // picture rather than the seed-3 noise.
        const Picture before = work.OutputPicture.Clone();
        ASSERT_TRUE(ShownBy(frontEnd, SaveChosenFile(work, PathOf(name + ".jpg"), nullptr,
                                                     ComposedPicture::NotKept))
                        .ok())
            << name;
        EXPECT_TRUE(ReadFileBytes(dir / (name + ".jpg")) ==
                    ReadFileBytes(dir / (name + "-kept.jpg")))
            << name;
        const Picture& after = work.OutputPicture;
        EXPECT_TRUE(after.ByteSize() == before.ByteSize() &&
                    std::equal(before.Data(), before.Data() + before.ByteSize(), after.Data()))
            << name;
        // end()[-2] is the second-last new line: the "File saved as" line comes before the size
        // line.
        EXPECT_EQ(NewLogLines().end()[-2], "File saved as: " + name + ".jpg");
    }
}

// SaveMosaic hands the dialog function the proposed name and start folder, then saves to the path
// it returns. While saving, the front end shows "Saving result" and is pumped at least once.
TEST_F(SaveTest, SaveMosaicProposesANameOnTheDesktopAndSaves) {
    std::string proposed, folder;
    const Status s =
        ShownBy(frontEnd, SaveMosaic(work, [&](const std::string& name, const std::string& start) {
                    proposed = name;
                    folder = start;
                    return std::optional<std::string>(PathOf("chosen.png"));
                }));
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(proposed, "beach_mosaic.jpg");
    EXPECT_EQ(folder, dir.string());
    EXPECT_EQ(frontEnd.Status, "Saving result");
    EXPECT_GE(frontEnd.Pumps, 1);
    EXPECT_TRUE(fs::exists(dir / "chosen.png"));
    EXPECT_EQ(NewLogLines().front(), "File saved as: chosen.png");
}

// With DesktopFolder empty, the start folder is the home folder that TempHome sets up. Returning
// no path ends the save.
TEST_F(SaveTest, WithoutADesktopTheDialogStartsAtHome) {
    testing::TempHome home;
    work.DesktopFolder.clear();
    std::string folder;
    ShownBy(frontEnd, SaveMosaic(work, [&](const std::string&, const std::string& start) {
                folder = start;
                return std::optional<std::string>();
            }));
    EXPECT_EQ(folder, home.Root());
}

// An empty optional and an empty string both count as cancelling. Either gives Cancelled, with no
// file, no log line, no warning and an empty status text.
TEST_F(SaveTest, CancellingTheDialogSavesAndLogsNothing) {
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const Status s = ShownBy(
            frontEnd,
            SaveMosaic(work, [&](const std::string&, const std::string&) { return answer; }));
        EXPECT_EQ(s.kind(), ErrorKind::Cancelled);
    }
    EXPECT_TRUE(NewLogLines().empty());
    EXPECT_TRUE(FolderNames(dir).empty());
    EXPECT_TRUE(frontEnd.Warnings.empty());
    EXPECT_EQ(frontEnd.Status, "");
}

// The automatic save never replaces a file it did not write itself in this run: the user's
// earlier save stays, the mosaic goes to the next free numbered name, and the Logbook says so.
TEST_F(SaveTest, TheAutomaticSaveKeepsFilesItDidNotWrite) {
    // The small black picture is written without composing.
    work.Enhanced = true;  // saved as it is
    work.OutputPicture = BlackPicture(4, 3);
    const std::string wanted = PathOf("beach_mosaic.jpg");
    WriteFileBytes(wanted, "the user's own file");
    WriteFileBytes(PathOf("beach_mosaic (2).jpg"), "another of the user's files");

    // Both beach_mosaic.jpg and the "(2)" name exist and were not written in this run, so the file
    // goes to "(3)". The log line is the message text followed by that name.
    ASSERT_TRUE(ShownBy(frontEnd, SaveAutomatically(work, wanted)));
    EXPECT_EQ(ReadFileBytes(wanted), "the user's own file");
    EXPECT_EQ(ReadFileBytes(PathOf("beach_mosaic (2).jpg")), "another of the user's files");
    ASSERT_TRUE(fs::exists(PathOf("beach_mosaic (3).jpg")));
    EXPECT_EQ(NewLogLines().back(),
              MessageText(Message::AutoSavedUnderNewName) + " beach_mosaic (3).jpg");

    // The next run replaces what the automatic save wrote, and writes where nothing is.
    EXPECT_EQ(AutoSaveTarget(work, wanted), PathOf("beach_mosaic (3).jpg"));
    // AutoSaveTarget maps the wanted path to the file this run wrote for it. A path with no such
    // file is returned unchanged.
    EXPECT_EQ(AutoSaveTarget(work, PathOf("other.jpg")), PathOf("other.jpg"));
    // The second automatic save replaces "(3)" instead of taking "(4)", so the folder still holds
    // exactly three files.
    ASSERT_TRUE(ShownBy(frontEnd, SaveAutomatically(work, wanted)));
    EXPECT_EQ(FolderNames(dir),
              (std::vector<std::string>{"beach_mosaic (2).jpg", "beach_mosaic (3).jpg",
                                        "beach_mosaic.jpg"}));
    EXPECT_TRUE(frontEnd.Warnings.empty());
}

// A failed write: the user is told why, the Logbook names no file and LastSavedSize stays.
class SaveFailureTest : public SaveTest {
  protected:
    // These checks are shared by every failure. The status is WriteFailed, and there is exactly
    // one warning that holds the common phrase and the given reason. There are no new log lines,
    // and LastSavedSize is still the 777 set in SetUp.
    void ExpectReported(const Status& s, const std::string& reason) {
        EXPECT_EQ(s.kind(), ErrorKind::WriteFailed) << s.message();
        ASSERT_EQ(frontEnd.Warnings.size(), 1u);
        EXPECT_NE(frontEnd.Warnings[0].find("The mosaic could not be saved: "), std::string::npos);
        EXPECT_NE(frontEnd.Warnings[0].find(reason), std::string::npos) << frontEnd.Warnings[0];
        EXPECT_TRUE(NewLogLines().empty());
        EXPECT_EQ(work.LastSavedSize, 777);
    }
    void SetUp() override {
        SaveTest::SetUp();
        // A known value, so ExpectReported can tell that a failed save left the field alone.
        work.LastSavedSize = 777;
    }
};

// A folder sits at the target path. The save fails with "is a folder", and the folder stays.
TEST_F(SaveFailureTest, AFolderOfThatName) {
    fs::create_directory(dir / "x.jpg");
    ExpectReported(ShownBy(frontEnd, SaveChosenFile(work, PathOf("x.jpg"))), "is a folder");
    EXPECT_TRUE(fs::is_directory(dir / "x.jpg"));
}

// The parent of the path is a regular file. The system's "Not a directory" text must reach the
// warning, and the file keeps its content.
TEST_F(SaveFailureTest, AFolderPathThroughARegularFile) {
    WriteFileBytes(dir / "plain", "text");
    ExpectReported(ShownBy(frontEnd, SaveChosenFile(work, PathOf("plain/x.jpg"))),
                   "Not a directory");
    EXPECT_EQ(ReadFileBytes(dir / "plain"), "text");
}

TEST_F(SaveFailureTest, AReadOnlyFolderKeepsTheOldFile) {
    // Permission bits do not stop root, so the test would not fail there.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directory(dir / "ro");
    WriteFileBytes(dir / "ro" / "keep.png", "precious");
    // Only the folder loses write permission; keep.png itself stays writable. So the test requires
    // that the save does not overwrite the old file in place.
    fs::permissions(dir / "ro", fs::perms::owner_write, fs::perm_options::remove);
    ExpectReported(ShownBy(frontEnd, SaveChosenFile(work, PathOf("ro/keep.png"))),
                   "Permission denied");
    EXPECT_EQ(ReadFileBytes(dir / "ro" / "keep.png"), "precious");
}

// A full disk, made with a file-size limit in a child process: the write stops part way.
TEST_F(SaveFailureTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporary) {
    WriteFileBytes(dir / "keep.bmp", "precious");
    work.Enhanced = true;  // no picture composing in the child: only the write is under test
    work.OutputPicture.SetSize(200, 200);
    work.OutputPicture.Fill(9, 9, 9);
    // The size limit is set in a child, so the test process and later tests keep writing normally.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write beyond the limit returns an error instead of killing the
        // child. A 200×200 picture is well over 4096 bytes, so the write stops part way.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        // Each check in the child exits with its own code from 10 to 14, so the parent's
        // expectation shows which check failed.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        const Status s = ShownBy(frontEnd, SaveChosenFile(work, PathOf("keep.bmp")));
        if (s.ok()) _exit(11);
        if (s.kind() != ErrorKind::WriteFailed) _exit(12);
        if (frontEnd.Warnings.size() != 1) _exit(13);
        if (!NewLogLines().empty() || work.LastSavedSize != 777) _exit(14);
        _exit(0);
    }
    int status = 0;
    // The child must exit normally with 0. Then keep.bmp must hold its old bytes and the folder
    // must hold no other file, so a partly written file was removed.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(ReadFileBytes(dir / "keep.bmp") == "precious") << "the old file was replaced";
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"keep.bmp"});
}

// Only a mosaic of the current mode is saved: never a placeholder, the layers of a mosaic that is
// gone, or an Xtra large picture in normal mode. The dialog is not even shown.
TEST_F(SaveFailureTest, NothingToSave) {
    // Each case is tried with both Kept and NotKept, and an Xtra picture is passed every time.
    // Every try must give NotFound, exactly one NoMosaic information message (not a warning) and
    // no file.
    const struct {
        const char* what;
        MosaicKind kind;
        bool xtraMode;
        bool layerKept;
    } cases[] = {
        {"no mosaic made yet", MosaicKind::None, false, true},
        {"an Xtra large mosaic in normal mode", MosaicKind::XtraLarge, false, true},
        {"a normal mosaic in Xtra large mode", MosaicKind::Normal, true, true},
        {"a mosaic whose layer is empty", MosaicKind::Normal, false, false},
    };
    const Picture tenByTen = BlackPicture(10, 10);
    for (const auto& c : cases) {
        work.Mosaic.Kind = c.kind;
        work.XtraLargeOn = c.xtraMode;
        // The layer is not restored afterwards; this case is last in the table, so no other case
        // sees the empty layer.
        if (!c.layerKept) work.MosaicLayer.Bitmap.Clear();
        for (const ComposedPicture composed : {ComposedPicture::Kept, ComposedPicture::NotKept}) {
            // Both lists are cleared before every call, so the exact comparison sees only this
            // call's messages.
            frontEnd.Warnings.clear();
            frontEnd.Informations.clear();
            const Status s =
                ShownBy(frontEnd, SaveChosenFile(work, PathOf("empty.png"), &tenByTen, composed));
            EXPECT_EQ(s.kind(), ErrorKind::NotFound) << c.what;
            EXPECT_TRUE(frontEnd.Warnings.empty()) << c.what;
            EXPECT_EQ(frontEnd.Informations,
                      std::vector<std::string>{MessageText(Message::NoMosaic)})
                << c.what;
            EXPECT_FALSE(fs::exists(dir / "empty.png")) << c.what;
        }
        if (!c.layerKept) continue;  // the dialog command checks the record, not the layers
        bool asked = false;
        // SaveMosaic must refuse before it calls the dialog, so asked stays false and chosen.png
        // is never written.
        const Status s =
            ShownBy(frontEnd, SaveMosaic(
                                  work,
                                  [&](const std::string&, const std::string&) {
                                      asked = true;
                                      return std::optional<std::string>(PathOf("chosen.png"));
                                  },
                                  &tenByTen));
        EXPECT_EQ(s.kind(), ErrorKind::NotFound) << c.what;
        EXPECT_FALSE(asked) << c.what;
        EXPECT_EQ(frontEnd.Informations.back(), MessageText(Message::NoMosaic)) << c.what;
        EXPECT_FALSE(fs::exists(dir / "chosen.png")) << c.what;
    }
    // No case, by either command, may add a log line.
    EXPECT_TRUE(NewLogLines().empty());
}

}  // namespace
}  // namespace tz
