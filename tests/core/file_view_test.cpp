// Reading picture files without holding them whole: where a JPEG's picture ends, the view a
// decoder reads, a file that shrinks under it, and padded files under an address-space limit.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "address_space_limit.h"
#include "imageio/FileBytes.h"
#include "imageio/ImageIO.h"
#include "imageio/PictureEnd.h"
#include "imageio_support.h"
#include "libjpeg_encode.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using testing::AddressSpaceLimit;
using testing::Bytes;
using testing::EncodeWithLibjpeg;
using testing::Gradient;
using testing::kAddressSanitizer;
using testing::LibjpegSettings;
using testing::MaxDifference;
using testing::ReadAll;
using testing::WriteAll;

// One gibibyte; the padded files later get two of these as a sparse tail, far more than the
// address-space limit those tests set.
constexpr uint64_t kGiB = uint64_t{1} << 30;

// A picture of noise, whose JPEG data is large and full of 0xFF bytes.
Picture Noise(int width, int height) {
    Picture p(width, height);
    // A fixed seed makes every run produce the same picture, so the encoded sizes and the
    // positions of 0xFF bytes do not change between runs.
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        std::generate_n(p.Row(y), width * 3, [&] { return static_cast<uint8_t>(random()); });
    return p;
}

Bytes Encoded(const Picture& picture, LibjpegSettings settings) {
    // `settings` is taken by value, so callers pass only the options they care about and the size
    // always comes from the picture itself.
    settings.Width = picture.Width();
    settings.Height = picture.Height();
    // The encoder pulls the picture one row at a time through this callback, passing the row index
    // `y`.
    return EncodeWithLibjpeg(settings, [&](int y) { return picture.Row(y); });
}

Bytes Joined(Bytes first, const Bytes& second) {
    // `first` is a copy, so the caller's bytes stay as they were and the result is `first`
    // followed by `second`.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Padding that holds what looks like markers, an end marker among them.
Bytes Padding(size_t size) {
    Bytes pad(size, 0x11);
    // Every 997 bytes a 0xFF is written, followed by 0xD9 at odd offsets and 0xC4 at even ones:
    // i=0 gives FF C4, i=997 gives FF D9, i=1994 gives FF C4. The `i + 1 < size` bound keeps the
    // second byte inside the buffer.
    for (size_t i = 0; i + 1 < size; i += 997) {
        pad[i] = 0xFF;
        pad[i + 1] = i % 2 ? 0xD9 : 0xC4;
    }
    return pad;
}

// The file after its start marker: `marker` put in front of the rest.
Bytes WithMarkerAfterStart(Bytes jpeg, const Bytes& marker) {
    // Offset 2 is just past the two-byte start marker, so the inserted segment becomes the first
    // one a reader meets.
    jpeg.insert(jpeg.begin() + 2, marker.begin(), marker.end());
    return jpeg;
}

class FileViewTest : public testing::TempFolderTest {
  protected:
    // Writes the bytes to disk and hands `PictureEnd` an open stream; in the cases below, 0 is the
    // result expected when no end can be found.
    uint64_t PictureEndOf(const Bytes& file) {
        WriteAll(PathOf("end.jpg"), file);
        std::FILE* f = std::fopen(PathOf("end.jpg").c_str(), "rb");
        const uint64_t end = PictureEnd(f);
        std::fclose(f);
        return end;
    }
    // `file` with `extra` bytes of nothing (a sparse tail) after it, as `name`.
    std::string PaddedFile(const std::string& name, const Bytes& file, uint64_t extra) {
        WriteAll(PathOf(name), file);
        // Growing the file with `resize_file` adds the tail without writing it, so a
        // multi-gigabyte file costs little disk.
        fs::resize_file(PathOf(name), file.size() + extra);
        return PathOf(name);
    }
};

// Each case gives the offset where the picture stops; with padding appended, that offset is the
// size of the unpadded encoding.
TEST_F(FileViewTest, ThePictureEndsWhereItsFormatSays) {
    const Picture small = Gradient(64, 48);
    const Bytes sequential = Encoded(small, {});
    const Bytes progressive = Encoded(small, {.Progressive = true});
    const Bytes restarts = Encoded(Noise(600, 400), {.Quality = 95, .RestartRows = 1});
    // The segment's length of 6 counts its own two length bytes plus the four payload bytes FF D9
    // FF D9, so only a reader that follows segment lengths steps over those fake end markers.
    const Bytes endInMarker =
        WithMarkerAfterStart(sequential, {0xFF, 0xE5, 0x00, 0x06, 0xFF, 0xD9, 0xFF, 0xD9});
    // Drops the last two bytes of the sequential encoding.
    const Bytes noEnd(sequential.begin(), sequential.end() - 2);
    ASSERT_TRUE(SavePng(small, PathOf("p.png")).ok());
    ASSERT_TRUE(SaveWebp(small, PathOf("p.webp"), 80).ok());
    const Bytes png = ReadAll(PathOf("p.png")), webp = ReadAll(PathOf("p.webp"));
    // Twenty bytes off the end leaves the PNG without its complete final chunk.
    const Bytes pngCut(png.begin(), png.end() - 20);
    struct Case {
        const char* what;
        Bytes file;
        uint64_t end;
    } cases[] = {
        {"sequential", sequential, sequential.size()},
        {"sequential, padded", Joined(sequential, Padding(5000)), sequential.size()},
        {"progressive, padded", Joined(progressive, Padding(5000)), progressive.size()},
        {"data over many chunks, restart markers", Joined(restarts, Padding(300000)),
         restarts.size()},
        {"end marker bytes inside a marker", Joined(endInMarker, Padding(100)), endInMarker.size()},
        {"no end marker", noEnd, 0},
        {"no end marker, padded without one", Joined(noEnd, Bytes(5000, 0)), 0},
        {"PNG, padded", Joined(png, Padding(5000)), png.size()},
        {"PNG cut short", pngCut, 0},
        {"WebP, padded", Joined(webp, Padding(5000)), webp.size()},
        {"BMP", {'B', 'M', 0xFF, 0xD9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"impossible marker length", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xD9}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureEndOf(c.file), c.end) << c.what;
}

TEST_F(FileViewTest, TheViewHoldsTheWholeFileReadOrMapped) {
    // A small JPEG, combined in the cases below with a 3 MiB padding that is large enough to be
    // mapped.
    const Bytes jpeg = Encoded(Gradient(64, 48), {});
    const Bytes large = Padding(3 << 20);
    struct Case {
        const char* what;
        Bytes file;
        Bytes seen;
    } cases[] = {
        {"small file, read", Bytes(1000, 7), Bytes(1000, 7)},
        {"large file, mapped", large, large},
        {"small padded JPEG, read whole", Joined(jpeg, Bytes(100, 0)), Joined(jpeg, Bytes(100, 0))},
        {"large padded JPEG, mapped", Joined(jpeg, large), Joined(jpeg, large)},
    };
    for (const Case& c : cases) {
        WriteAll(PathOf("view"), c.file);
        FileView view;
        ASSERT_TRUE(view.Open(PathOf("view")).ok()) << c.what;
        // For every case, small or large and whether read or mapped, the view must show every byte
        // of the file, padding included.
        EXPECT_TRUE(std::ranges::equal(view.Bytes(), c.seen)) << c.what;
        EXPECT_TRUE(view.Intact()) << c.what;
    }
    FileView missing;
    EXPECT_EQ(missing.Open(PathOf("missing")).kind(), ErrorKind::NotFound);
    FileView folder;
    // Opening the temporary folder itself must fail as unreadable, not as not found.
    EXPECT_EQ(folder.Open(dir.string()).kind(), ErrorKind::Unreadable);
}

TEST_F(FileViewTest, AFileThatShrinksWhileMappedReadsAsZerosInsteadOfEndingTheProcess) {
    constexpr size_t kKept = 1 << 20;
    // 4 MiB of 0x5A, which is later cut to 1 MiB while the view is still open.
    WriteAll(PathOf("shrinks"), Bytes(4 << 20, 0x5A));
    FileView view;
    ASSERT_TRUE(view.Open(PathOf("shrinks")).ok());
    // The view's size is fixed at open time and stays 4 MiB after the truncation below.
    ASSERT_EQ(view.Bytes().size(), size_t{4} << 20);
    fs::resize_file(PathOf("shrinks"), kKept);  // another program truncates the file

    const auto bytes = view.Bytes();
    // The first MiB still reads 0x5A and the 3 MiB past the new end read as zeros, instead of
    // raising a bus error.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x5A), kKept);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), bytes.size() - kKept);
    EXPECT_FALSE(view.Intact());
}

TEST_F(FileViewTest, AMappedFileWrittenToWhileReadIsNoLongerIntact) {
    WriteAll(PathOf("changes"), Bytes(2 << 20, 0x5A));
    FileView view;
    ASSERT_TRUE(view.Open(PathOf("changes")).ok());
    EXPECT_TRUE(view.Intact());
    const auto written = fs::last_write_time(PathOf("changes"));
    {
        std::fstream out(PathOf("changes"), std::ios::in | std::ios::out | std::ios::binary);
        // The byte at offset 1000 is changed through a separate stream, and the block closes the
        // stream so the write reaches the file.
        out.seekp(1000);
        out.put('!');
    }
    // Moving the modification time a second forward makes the write show in the file's time as
    // well as in its bytes.
    fs::last_write_time(PathOf("changes"), written + std::chrono::seconds(1));
    // The mapping sees the new byte, so the data read no longer matches what was opened.
    EXPECT_EQ(view.Bytes()[1000], '!');
    EXPECT_FALSE(view.Intact());
}

TEST_F(FileViewTest, ABusErrorOutsideEveryViewStillEndsTheProcess) {
    WriteAll(PathOf("large"), Bytes(2 << 20, 1));
    WriteAll(PathOf("other"), Bytes(8192, 1));
    // Runs in a child process under `EXPECT_EXIT`. It maps a second file directly with `mmap`, not
    // through `FileView`, truncates that file to zero bytes, then reads at offset 4096, past the
    // new end. Exit code 2 marks a failed open, which the predicate does not count as a bus error.
    const auto touchTruncatedMapping = [&] {
        FileView view;  // the guard is in place
        if (!view.Open(PathOf("large")).ok()) std::exit(2);
        std::FILE* other = std::fopen(PathOf("other").c_str(), "rb");
        auto* mapped = static_cast<volatile uint8_t*>(
            mmap(nullptr, 8192, PROT_READ, MAP_SHARED, fileno(other), 0));
        fs::resize_file(PathOf("other"), 0);
        // The volatile pointer makes the read actually happen; its value becomes the exit code if
        // no signal arrives.
        std::exit(mapped[4096]);
    };
    // Under the address sanitizer its own handler reports the bus error and exits with 1.
    const auto diedOfTheBusError = [](int status) {
#ifdef __SANITIZE_ADDRESS__
        if (WIFEXITED(status) && WEXITSTATUS(status) == 1) return true;
#endif
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS;
    };
    // An empty pattern accepts any output on stderr; only the way the child ended is checked.
    EXPECT_EXIT(touchTruncatedMapping(), diedOfTheBusError, "");
}

// A picture that loads the same from a file with a large tail of nothing after it, under an
// address-space limit far below the file's size. The limit is set in this process, as the
// enhancement tests do: OpenMP, which the JPEG decoder uses, does not work in a forked child.
TEST_F(FileViewTest, PaddedLibrariesAndPicturesLoadUnderAnAddressSpaceLimitBelowTheirSize) {
    // The address sanitizer reserves large address ranges, so the limit would fail for reasons
    // unrelated to the code under test.
    if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer needs the address space";
    const std::string base = PathOf("Padded");
    ASSERT_TRUE(WriteLibraryFile(Gradient(64, 64), 32, 4, 90, base).ok());
    const Bytes library = ReadAll(base + ".tlc");
    const Bytes picture = Encoded(Noise(1000, 800), {.Quality = 90, .RestartRows = 2});
    // Uses `EXPECT` rather than `ASSERT`, because gtest's `ASSERT` macros only work in functions
    // that return void and this lambda returns bytes.
    const Bytes png = [&] {
        EXPECT_TRUE(SavePng(Gradient(300, 200), PathOf("p.png")).ok());
        return ReadAll(PathOf("p.png"));
    }();
    struct Case {
        const char* what;
        Bytes file;
        const char* name;
        bool library;
    } cases[] = {
        {"library", library, "Padded.tlc", true},
        {"JPEG split between two decoders", picture, "padded.jpg", false},
        {"PNG", png, "padded.png", false},
    };
    for (const Case& c : cases) {
        WriteAll(PathOf("plain"), c.file);
        Picture expected;
        // The reference picture comes from an unpadded copy, so the padded load must match it
        // exactly.
        ASSERT_TRUE(LoadPictureFile(PathOf("plain"), expected).ok()) << c.what;
        const std::string padded = PaddedFile(c.name, c.file, 2 * kGiB);
        LibraryHeader header;
        Picture loaded;
        Status headerRead, pictureRead;
        {
            const AddressSpaceLimit limit(256 << 10);  // 256 MiB more than the process has
            ASSERT_TRUE(limit.Set());
            if (c.library) headerRead = ReadLibraryHeader(padded, header);
            pictureRead = LoadPictureFile(padded, loaded);
        }
        EXPECT_TRUE(headerRead.ok()) << c.what << ": " << headerRead.message();
        if (c.library) {
            EXPECT_EQ(header.TileCount, 4);
        }
        EXPECT_TRUE(pictureRead.ok()) << c.what << ": " << pictureRead.message();
        EXPECT_EQ(MaxDifference(loaded, expected), 0) << c.what;
        // Removes each 2 GiB sparse file before the next case.
        fs::remove(padded);
    }
}

}  // namespace
}  // namespace tz
