/*
 * Tests for turning one picture into a square tile (XtremeQuality on a picture in memory,
 * MakeTileFromFile on a file), for building tile libraries with NewLibrary, and for the TilesAhead
 * queue of tiles. The LibraryBuildTest fixture puts a workspace and a folder of pictures in
 * temporary folders, writes JPEGs whose blue channel tells their number, and calls Search before
 * NewLibrary. It then checks the written .tlc header, the loaded TileSheet, the settings file, the
 * log and the warnings that frontEnd recorded. Pixels are in blue, green, red order throughout.
 */
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "imageio/ImageIO.h"
#include "library/LibraryBuilder.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"
#include "library/LibraryLoader.h"
#include "library/TilesAhead.h"
#include "library/XtremeQuality.h"
#include "library_fixtures.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using namespace tz::testing;

// A picture of three vertical bands: blue left, green middle, red right; the middle band is
// what a square crop of a wide picture keeps.
Picture Bands(int width, int height, int sideBand) {
    // Green everywhere, then the side bands: a left pixel becomes 255,0,0 and a right pixel
    // 0,0,255. If sideBand is over half the width, both tests hit the middle pixels, which end up
    // blue and red.
    Picture p = Uniform(width, height, 0, 255, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = p.Pixel(x, y);
            if (x < sideBand) px[0] = 255, px[1] = 0;
            if (x >= width - sideBand) px[2] = 255, px[1] = 0;
        }
    return p;
}

// ASSERT_NEAR in a void helper returns from the helper only, so the first wrong pixel stops the
// scan and the caller's test goes on.
void ExpectUniform(const Picture& tile, int blue, int green, int red, int tolerance) {
    for (int y = 0; y < tile.Height(); ++y)
        for (int x = 0; x < tile.Width(); ++x) {
            const uint8_t* p = tile.Pixel(x, y);
            ASSERT_NEAR(p[0], blue, tolerance) << x << "," << y;
            ASSERT_NEAR(p[1], green, tolerance) << x << "," << y;
            ASSERT_NEAR(p[2], red, tolerance) << x << "," << y;
        }
}

// A 300 x 200 picture cut to a 200 x 200 square keeps columns 50..249, which is exactly the green
// band. So both modes must give pure green with zero tolerance.
TEST(XtremeQuality, WidePictureKeepsItsMiddle) {
    const Picture source = Bands(300, 200, 50);
    for (const bool fast : {false, true}) {
        Picture tile, work;
        ASSERT_TRUE(XtremeQuality(tile, source, work, {.TileSize = 12, .FastMode = fast}).ok());
        EXPECT_EQ(work.Width(), 200);
        EXPECT_EQ(work.Height(), 200);
        ASSERT_EQ(tile.Width(), 12);
        ASSERT_EQ(tile.Height(), 12);
        ExpectUniform(tile, 0, 255, 0, 0);
    }
}

TEST(XtremeQuality, WhiteRimIsTakenOff) {
    Picture source = Uniform(60, 60, 10, 20, 30);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 60; ++x)
            std::fill_n(source.Pixel(x, y), 3, 255);
    // Rim 4 off every side leaves rows 4..55: row 4 is still white.
    Picture tile, work;
    ASSERT_TRUE(XtremeQuality(tile, source, work, {.TileSize = 4, .WhiteRims = true}).ok());
    // 60 - 2 * 4 = 52 in both directions, even though only the top rows were white.
    EXPECT_EQ(work.Width(), 52);
    EXPECT_EQ(work.Height(), 52);
    Picture plain;
    // Without WhiteRims the same source is not trimmed, and work keeps all 60 columns.
    ASSERT_TRUE(XtremeQuality(plain, source, work, {.TileSize = 4}).ok());
    EXPECT_EQ(work.Width(), 60);
    // An empty source is refused as Corrupt instead of giving a tile.
    EXPECT_EQ(XtremeQuality(tile, Picture(), work, {.TileSize = 4}).kind(), ErrorKind::Corrupt);
}

TEST(XtremeQuality, TileFromALargePhotoDecodedSmall) {
    TemporaryFolder folder("xq");
    // The middle 800 x 800 square is columns 400..1199, the green band. The tolerance of 24 allows
    // for JPEG coding and scaling near the band edges.
    ASSERT_TRUE(SaveJpeg(Bands(1600, 800, 400), folder / "photo.jpg", 95).ok());
    Picture tile;
    ASSERT_TRUE(MakeTileFromFile(folder / "photo.jpg", {.TileSize = 16}, tile).ok());
    ASSERT_EQ(tile.Width(), 16);
    // The crop keeps the middle 800 columns, so no blue or red band shows, even at the edges.
    ExpectUniform(tile, 0, 255, 0, 24);
    // A missing file is an error, not an empty tile.
    EXPECT_FALSE(MakeTileFromFile(folder / "none.jpg", {.TileSize = 16}, tile).ok());
}

TEST(XtremeQuality, CropOrStretchIsDecidedOnTheStoredSize) {
    // 219 x 200 is stretched whole; 230 x 200 is cut to its middle 200 columns, which leaves
    // out the 9-column bands. A JPEG decoded at 1/8 (28 x 25) goes the same way as a PNG.
    TemporaryFolder folder("xqcrop");
    const struct {
        int width;
        bool cropped;
    } cases[] = {{219, false}, {230, true}};
    for (const auto& c : cases) {
        const Picture picture = Bands(c.width, 200, 9);
        ASSERT_TRUE(SaveJpeg(picture, folder / "p.jpg", 100).ok());
        ASSERT_TRUE(SavePng(picture, folder / "p.png").ok());
        for (const char* name : {"p.jpg", "p.png"}) {
            Picture tile;
            ASSERT_TRUE(MakeTileFromFile(folder / name, {.TileSize = 16}, tile).ok());
            // Stretched, the 9 blue columns of a 219-wide picture fill about 9 / 219 * 16 ≈ 0.66
            // of the tile's first column, so it is strongly blue. Cropped, the square starts at
            // column 15 and leaves both bands out.
            int blue = 0;  // of the left column
            for (int y = 0; y < 16; ++y)
                blue = std::max(blue, static_cast<int>(tile.Pixel(0, y)[0]));
            if (c.cropped) {
                EXPECT_LT(blue, 60) << name << " " << c.width;
            } else {
                EXPECT_GT(blue, 120) << name << " " << c.width;
            }
        }
    }
}

TEST(XtremeQuality, WhiteRimsAreMeasuredOnTheWholePicture) {
    // A white rim whose row 30 has one dark pixel: whole, the rim ends at row 29; averaged at a
    // reduced scale, the dark pixel disappears and the rim seems to run on.
    TemporaryFolder folder("xqrim");
    Picture picture = Bands(400, 400, 100);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x)
            std::fill_n(picture.Pixel(x, y), 3, y == 30 && x == 200 ? 0 : 255);
    ASSERT_TRUE(SaveJpeg(picture, folder / "rim.jpg", 100).ok());
    const TileOptions options{.TileSize = 16, .WhiteRims = true};
    Picture tile;
    ASSERT_TRUE(MakeTileFromFile(folder / "rim.jpg", options, tile).ok());
    Picture whole, expected, work;
    ASSERT_TRUE(LoadPictureFile(folder / "rim.jpg", whole).ok());
    ASSERT_TRUE(XtremeQuality(expected, whole, work, options).ok());
    // The whole decode finds white rows 0..29 and trims 29 from each side, as the 5 white rows
    // above were trimmed by 4, giving 342.
    EXPECT_EQ(work.Width(), 400 - 2 * 29);
    ASSERT_EQ(tile.Width(), expected.Width());
    // The tile from the file must match, byte for byte, the one made from the fully decoded
    // picture. So MakeTileFromFile must measure rims at full size.
    EXPECT_EQ(std::vector<uint8_t>(tile.Data(), tile.Data() + tile.ByteSize()),
              std::vector<uint8_t>(expected.Data(), expected.Data() + expected.ByteSize()));
}

class LibraryBuildTest : public ::testing::Test {
  protected:
    // Data and Libraries both live in the fixture's own temporary folder, so what a test writes is
    // kept apart from the pictures folder.
    void SetUp() override {
        workspace.DataFolder = folder / "Data";
        fs::create_directories(workspace.DataFolder);
        fs::create_directories(pictures.Path());
        workspace.LibrariesFolder = folder / "Libraries";
        fs::create_directories(workspace.LibrariesFolder);
        workspace.BuilderContinue = true;
        // Tiles of 16 pixels at quality 100: each tile fills whole JPEG blocks, so its colour
        // survives the encoding.
        builder.Options.TileSize = 16;
        builder.Quality = 100;
    }
    // The setting LibraryFile as the settings file holds it; empty when it is not there.
    std::string LibraryFileSetting() {
        IniFile settings;
        settings.Load(workspace.SettingsFile());
        return settings.ReadString("Settings", "LibraryFile", "");
    }

    // Picture i is a uniform colour that tells its number.
    void WritePictures(int count, int firstNumber = 0) {
        // Blue is i * 10 % 250, so pictures 0..24 have distinct blues 0..240 and picture 25
        // repeats picture 0. Zero-padded names keep name order equal to number order.
        for (int i = firstNumber; i < firstNumber + count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "p%05d.jpg", i);
            ASSERT_TRUE(SaveJpeg(Uniform(8, 6, static_cast<uint8_t>(i * 10 % 250), 128, 64),
                                 pictures / name, 100)
                            .ok());
        }
    }
    // A text file with a picture extension, which passes the search but fails to load.
    void WriteBroken(const std::string& name) { std::ofstream(pictures / name) << "not a picture"; }
    void Search() {
        // Must run before NewLibrary. builder.PictureCount counts what it found, broken files
        // included.
        ShownBy(frontEnd, FindPictureFiles(workspace, builder, pictures.Path().string(), false));
    }
    LibraryHeader HeaderOf(const std::string& name) {
        LibraryHeader header;
        // A failed read records a test failure but still returns a default header, so the caller's
        // check fails too.
        EXPECT_TRUE(
            ReadLibraryHeader(workspace.LibrariesFolder + "/" + name + ".tlc", header).ok());
        return header;
    }
    // Blue of the middle of tile k in the loaded TileSheet.
    int TileBlue(int k) {
        // Reads the centre of the cell, s / 2 in from the cell origin, away from the cell edges.
        // The sheet side comes from LibraryCount, as in the library.
        const int s = workspace.LibraryTileSize;
        const CellOrigin cell = TileCellOrigin(k, s, SheetSide(workspace.LibraryCount));
        return workspace.TileSheet.Pixel(static_cast<int>(cell.X) + s / 2,
                                         static_cast<int>(cell.Y) + s / 2)[0];
    }

    // Declaration order matters: frontEnd holds the workspace, so the workspace must be
    // constructed first.
    TemporaryFolder folder{"libbuild"};
    TemporaryFolder pictures{"libpictures"};
    EnglishLibraryTexts texts;
    Workspace workspace;
    RecordingFrontEnd frontEnd{workspace};
    LibraryBuilder builder;
};

TEST_F(LibraryBuildTest, FivePicturesGiveFourTiles) {
    WritePictures(5);
    Search();
    EXPECT_EQ(builder.PictureCount, 5);
    workspace.Prefs.AutoLoadNewLibrary = true;
    ASSERT_TRUE(ShownBy(frontEnd, NewLibrary(workspace, builder, "Five")).ok());
    // Five found pictures give four tiles on a 2 x 2 sheet, 32 pixels wide. Blue k * 10 in cell k
    // shows that the pictures keep their order.
    EXPECT_EQ(HeaderOf("Five").TileCount, 4);
    EXPECT_EQ(workspace.LibraryName, "Five");
    EXPECT_EQ(workspace.LibraryCount, 4);
    EXPECT_EQ(workspace.TileSheet.Width(), 2 * 16);
    // With AutoLoadNewLibrary, the new library is loaded and its path stored in the settings file.
    EXPECT_EQ(LibraryFileSetting(), workspace.LibrariesFolder + "/Five.tlc");
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(TileBlue(k), k * 10, 6) << k;
    const std::vector<std::string>& log = workspace.Log.Lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Library generated: Five"), log.end());
}

TEST_F(LibraryBuildTest, TwoPicturesDoNothing) {
    WritePictures(2);
    Search();
    // Two pictures are too few. The build is refused without writing a file and without a warning.
    EXPECT_EQ(ShownBy(frontEnd, NewLibrary(workspace, builder, "Two")).kind(),
              ErrorKind::InvalidArgument);
    EXPECT_FALSE(fs::exists(workspace.LibrariesFolder + "/Two.tlc"));
    EXPECT_TRUE(frontEnd.Warnings.empty());
}

TEST_F(LibraryBuildTest, NameThatIsNoFileNameIsRefused) {
    WritePictures(3);
    Search();
    // A name with a path in it gets one warning, and nothing is written outside Libraries.
    EXPECT_EQ(ShownBy(frontEnd, NewLibrary(workspace, builder, "../escape")).kind(),
              ErrorKind::InvalidArgument);
    ASSERT_EQ(frontEnd.Warnings.size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "escape.tlc"));
}

TEST_F(LibraryBuildTest, BuildOnlyPutsTheIdentityBack) {
    WritePictures(4);
    Search();
    // The previous library's identity, set by hand here, must survive a build that does not load
    // its result.
    workspace.LibraryBase = "/old/Old";
    workspace.LibraryName = "Old";
    workspace.LibraryCount = 1225;
    workspace.LibraryTileSize = 72;
    workspace.Prefs.AutoLoadNewLibrary = false;
    ASSERT_TRUE(ShownBy(frontEnd, NewLibrary(workspace, builder, "Only")).ok());
    EXPECT_EQ(HeaderOf("Only").TileCount, 4);
    EXPECT_EQ(workspace.LibraryBase, "/old/Old");
    EXPECT_EQ(workspace.LibraryName, "Old");
    EXPECT_EQ(workspace.LibraryCount, 1225);
    EXPECT_EQ(workspace.LibraryTileSize, 72);
    // Nothing is stored as LibraryFile when the new library is not loaded.
    EXPECT_EQ(LibraryFileSetting(), "");
}

TEST_F(LibraryBuildTest, UnreadablePicturesAreSkippedAndNamed) {
    WritePictures(2, 0);
    WriteBroken("p00002.jpg");
    WritePictures(2, 3);
    Search();
    // The broken file counts as found; it is dropped only while tiles are made.
    ASSERT_EQ(builder.PictureCount, 5);
    workspace.Prefs.AutoLoadNewLibrary = true;
    ASSERT_TRUE(ShownBy(frontEnd, NewLibrary(workspace, builder, "Skip")).ok());
    EXPECT_EQ(workspace.LibraryCount, 4);
    // The picture after the broken one takes its cell.
    const int expected[] = {0, 10, 30, 40};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(TileBlue(k), expected[k], 6) << k;
    // Exactly one log line names the unreadable file.
    int skippedLines = 0;
    for (const std::string& line : workspace.Log.Lines())
        if (line.find("Skipped picture") != std::string::npos &&
            line.find("p00002.jpg") != std::string::npos)
            ++skippedLines;
    EXPECT_EQ(skippedLines, 1);
}

TEST_F(LibraryBuildTest, ManySkippedPicturesGiveASmallerSheet) {
    // Ten pictures lay out a 3 x 3 sheet; with six unreadable only four tiles remain, and the
    // library must be laid out as 2 x 2 to be read back in the same order.
    WritePictures(4, 0);
    // Names p00004.jpg .. p00009.jpg continue the numbering of the four good pictures.
    for (int i = 4; i < 10; ++i)
        WriteBroken("p0000" + std::to_string(i) + ".jpg");
    Search();
    workspace.Prefs.AutoLoadNewLibrary = true;
    ASSERT_TRUE(ShownBy(frontEnd, NewLibrary(workspace, builder, "Few")).ok());
    EXPECT_EQ(workspace.LibraryCount, 4);
    EXPECT_EQ(workspace.TileSheet.Width(), 2 * 16);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(TileBlue(k), k * 10, 6) << k;
}

TEST_F(LibraryBuildTest, NoReadablePictureFailsAndReloadsThePrevious) {
    for (int i = 0; i < 3; ++i)
        WriteBroken("b" + std::to_string(i) + ".png");
    Search();
    workspace.LibraryBase = workspace.LibrariesFolder + "/Previous";
    workspace.LibraryName = "Previous";
    workspace.Prefs.AutoLoadNewLibrary = true;
    // Three pictures are found, but none loads, so the build fails.
    EXPECT_FALSE(ShownBy(frontEnd, NewLibrary(workspace, builder, "Broken")).ok());
    EXPECT_FALSE(fs::exists(workspace.LibrariesFolder + "/Broken.tlc"));
    EXPECT_EQ(workspace.LibraryBase, workspace.LibrariesFolder + "/Previous");
    // The settings file ends up naming Previous.tlc, from the reload of the previous library after
    // the failure.
    EXPECT_EQ(LibraryFileSetting(), workspace.LibrariesFolder + "/Previous.tlc");
    for (const std::string& line : workspace.Log.Lines())
        EXPECT_EQ(line.find("Library generated"), std::string::npos);
    // The failure is shown, then the previous library (missing here) is looked for.
    ASSERT_EQ(frontEnd.Warnings.size(), 2u);
    EXPECT_NE(frontEnd.Warnings[0].find("none of the pictures"), std::string::npos);
}

TEST_F(LibraryBuildTest, FailedWriteKeepsTheOldLibraryAndLogsNothing) {
    WritePictures(4);
    Search();
    workspace.Prefs.AutoLoadNewLibrary = false;
    // A first build succeeds, so there is an existing Keep.tlc whose size can be compared
    // afterwards.
    ASSERT_TRUE(ShownBy(frontEnd, NewLibrary(workspace, builder, "Keep")).ok());
    const auto size = fs::file_size(workspace.LibrariesFolder + "/Keep.tlc");
    const size_t lines = workspace.Log.Lines().size();
    // A Libraries folder that does not exist makes the second write fail.
    workspace.LibrariesFolder = folder / "missing";
    EXPECT_FALSE(ShownBy(frontEnd, NewLibrary(workspace, builder, "Keep")).ok());
    EXPECT_EQ(frontEnd.Warnings.size(), 1u);
    EXPECT_EQ(workspace.Log.Lines().size(), lines);
    // The old folder is named directly, because LibrariesFolder now points to the missing one.
    EXPECT_EQ(fs::file_size(folder / "Libraries/Keep.tlc"), size);
}

TEST_F(LibraryBuildTest, EightThousandPicturesGive7500Tiles) {
    // One tiny picture under 8000 names (hard links keep the test fast).
    ASSERT_TRUE(SaveJpeg(Uniform(2, 2, 50, 60, 70), folder / "one.jpg", 90).ok());
    for (int i = 0; i < 8000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%05d.jpg", i);
        fs::create_hard_link(folder / "one.jpg", pictures / name);
    }
    Search();
    EXPECT_EQ(builder.PictureCount, 8000);
    // The search still counts all 8000 but warns that only 7500 are kept.
    EXPECT_EQ(frontEnd.Warnings,
              (std::vector<std::string>{"Directory(ies) contain more than 7500 bitmaps\n"
                                        "The list has been reduced to the max allowed (7500)."}));
    // One-pixel tiles keep the sheet small. 87 * 87 = 7569 cells hold 7500, while 86 * 86 = 7396
    // do not, so the sheet is 87 wide.
    builder.Options.TileSize = 1;
    workspace.Prefs.AutoLoadNewLibrary = true;
    ASSERT_TRUE(ShownBy(frontEnd, NewLibrary(workspace, builder, "Many")).ok());
    EXPECT_EQ(HeaderOf("Many").TileCount, 7500);
    EXPECT_EQ(workspace.LibraryCount, 7500);
    EXPECT_EQ(workspace.TileSheet.Width(), 87);
}

// Sets the number of OpenMP threads, and puts the old number back.
class OmpThreadCount {
  public:
    // Saves the current maximum first, so the destructor can put it back when each build's scope
    // ends.
    explicit OmpThreadCount(int threads) : saved_(omp_get_max_threads()) {
        omp_set_num_threads(threads);
    }
    ~OmpThreadCount() { omp_set_num_threads(saved_); }

  private:
    int saved_;
};

std::vector<char> FileContent(const std::string& path) {
    // Reads the file as raw bytes; the result is empty if it cannot be opened.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(LibraryBuildTest, ThreadCountDoesNotChangeTheLibraryOrTheLogbook) {
    // Pictures of different sizes and content, some unreadable, so that the tiles differ and
    // take different times to make.
    for (int i = 0; i < 23; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%05d.jpg", i);
        // i = 3, 10 and 17 are broken, which gives the three skipped lines counted below.
        if (i % 7 == 3) {
            WriteBroken(name);
            continue;
        }
        // Widths run 40..188 and heights 30..136, with a band width that differs per picture.
        Picture p = Bands(40 + 37 * (i % 5), 30 + 53 * (i % 3), 5 + i);
        // A red mark placed by index makes each tile's content unique.
        p.Pixel(i, i % 30)[2] = static_cast<uint8_t>(i * 11);
        ASSERT_TRUE(SaveJpeg(p, pictures / name, 90).ok());
    }
    Search();
    builder.Options.TileSize = 12;
    workspace.Prefs.AutoLoadNewLibrary = false;
    const auto buildWith = [&](int threads, const std::string& name) {
        OmpThreadCount count(threads);
        // Only the log lines added by this build are returned, so builds can be compared line by
        // line.
        const size_t before = workspace.Log.Lines().size();
        EXPECT_TRUE(ShownBy(frontEnd, NewLibrary(workspace, builder, name)).ok());
        const std::vector<std::string>& log = workspace.Log.Lines();
        return std::pair(FileContent(workspace.LibrariesFolder + "/" + name + ".tlc"),
                         std::vector<std::string>(log.begin() + before, log.end()));
    };
    const auto one = buildWith(1, "One");
    ASSERT_FALSE(one.first.empty());
    EXPECT_EQ(std::count_if(
                  one.second.begin(), one.second.end(),
                  [](const std::string& line) { return line.rfind("Skipped picture", 0) == 0; }),
              3);
    // Two and five threads must write the same bytes as one thread, with log lines in the same
    // order.
    for (int threads : {2, 5}) {
        const auto many = buildWith(threads, "Many" + std::to_string(threads));
        EXPECT_EQ(many.first, one.first) << threads;
        ASSERT_EQ(many.second.size(), one.second.size()) << threads;
        // Only the last line names the library.
        for (size_t i = 0; i + 1 < one.second.size(); ++i)
            EXPECT_EQ(many.second[i], one.second[i]) << threads;
    }
}

TEST(TilesAhead, TakesInOrderAndStopsEarly) {
    TemporaryFolder folder("tilesahead");
    std::vector<BuildListEntry> list;
    for (int i = 0; i < 12; ++i) {
        char name[16];  // not a string sum: GCC 12 warns about one here (-Wrestrict, falsely)
        std::snprintf(name, sizeof name, "t%d.png", i);
        const std::string path = folder / name;
        ASSERT_TRUE(SavePng(Uniform(4, 4, static_cast<uint8_t>(i * 20), 0, 0), path).ok());
        list.push_back({path, path});
    }
    list[5].Path = folder / "missing.png";
    {
        // Picture i has blue i * 20. Entry 5 points to a missing file.
        TilesAhead tiles(list, list.size(), {.TileSize = 2}, 3, 2);
        for (size_t i = 0; i < 8; ++i) {
            Picture tile;
            // Tiles are taken in index order 0..7. Only index 5 fails, and its failure does not
            // shift the later tiles.
            const Status made = tiles.Take(i, tile);
            ASSERT_EQ(made.ok(), i != 5) << i;
            if (made.ok()) {
                EXPECT_EQ(tile.Pixel(1, 1)[0], i * 20) << i;
            }
        }
        // Leaving with four tiles not taken must neither hang nor leak.
    }
    // An empty queue must be constructed and destroyed without any Take.
    TilesAhead none(list, 0, {.TileSize = 2}, 2, 4);
}

}  // namespace
}  // namespace tz
