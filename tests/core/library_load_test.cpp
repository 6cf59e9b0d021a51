#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "imageio/ImageIO.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"
#include "library/LibraryLoader.h"
#include "library/TileSheet.h"
#include "library_fixtures.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using namespace tz::testing;

// Tile k of a test library is a uniform colour that tells its number.
uint8_t TileShade(int k) {
    return static_cast<uint8_t>(20 + 9 * k);
}

Picture NumberedSheet(int count, int tileSize) {
    Picture sheet;
    MakeWhiteTileSheet(sheet, SheetSide(count), tileSize);
    for (int k = 0; k < count; ++k)
        DrawTileIntoCell(sheet, Uniform(tileSize, tileSize, TileShade(k), 100, 200), k,
                         SheetSide(count));
    return sheet;
}

// A little-endian TIFF structure behind "Exif\0\0", assembled from raw bytes.
struct ExifBytes {
    ExifBytes() { Text(std::string("Exif\0\0II*\0\x08\0\0\0", 14)); }
    std::vector<uint8_t> bytes;
    ExifBytes& U16(unsigned v) {
        bytes.push_back(v & 0xff);
        bytes.push_back((v >> 8) & 0xff);
        return *this;
    }
    ExifBytes& U32(uint32_t v) { return U16(v & 0xffff).U16(v >> 16); }
    ExifBytes& Entry(unsigned tag, unsigned type, uint32_t count, uint32_t value) {
        return U16(tag).U16(type).U32(count).U32(value);
    }
    ExifBytes& Text(const std::string& s) {
        for (const char c : s)
            bytes.push_back(static_cast<uint8_t>(c));
        return *this;
    }
};

// A camera's EXIF: IFD0 with the maker and an Exif sub-directory that has no user comment.
std::vector<uint8_t> CameraExif() {
    ExifBytes e;
    e.U16(2).Entry(0x010F, 2, 6, 38).Entry(0x8769, 4, 1, 44).U32(0);
    e.Text(std::string("Canon\0", 6));
    e.U16(1).Entry(0x9000, 7, 4, 0x30333230).U32(0);  // ExifVersion "0230"
    return e.bytes;
}

std::vector<std::vector<uint8_t>> HostileExifBlocks() {
    const std::vector<uint8_t> good =
        MakeExifWithUserComment(MakeUserComment("S size=0004 number=0003"));
    std::vector<std::vector<uint8_t>> blocks;
    blocks.push_back({good.begin(), good.begin() + 20});  // cut inside IFD0
    blocks.push_back({good.begin(), good.end() - 30});    // cut inside the comment
    blocks.push_back({'E', 'x', 'i', 'f', 0, 0});         // no TIFF structure at all
    blocks.push_back(ExifBytes().U16(0xFFFF).bytes);      // 65535 entries announced
    blocks.push_back(ExifBytes().U16(1).Entry(0x8769, 4, 1, 0xFFFFFFF0).U32(0).bytes);
    blocks.push_back(ExifBytes().U16(1).Entry(0x8769, 4, 1, 8).U32(0).bytes);  // loops to IFD0
    // A user comment claiming 4 GiB, and one whose data lie past the end.
    blocks.push_back(ExifBytes()
                         .U16(1)
                         .Entry(0x8769, 4, 1, 26)
                         .U32(0)
                         .U16(1)
                         .Entry(0x9286, 7, 0xFFFFFFFF, 8)
                         .U32(0)
                         .bytes);
    blocks.push_back(ExifBytes()
                         .U16(1)
                         .Entry(0x8769, 4, 1, 26)
                         .U32(0)
                         .U16(1)
                         .Entry(0x9286, 7, 56, 4000)
                         .U32(0)
                         .bytes);
    return blocks;
}

class LibraryLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        workspace.DataFolder = folder / "Data";
        fs::create_directories(workspace.DataFolder);
    }
    // Loads through the one load command, counting the tile analyses that run.
    Status Load(LibraryCaller caller, const std::string& chosenFile = {}) {
        AnalysisHooks hooks;
        hooks.RefreshLabels = [this] { ++analyses; };
        return ShownBy(frontEnd, LoadLibrary(workspace, caller, chosenFile, hooks));
    }
    // The setting LibraryFile as the settings file holds it; empty when it is not there.
    std::string LibraryFileSetting() {
        IniFile settings;
        settings.Load(workspace.SettingsFile());
        return settings.ReadString("Settings", "LibraryFile", "");
    }

    // Writes a JPEG with the given EXIF block as `name`.
    std::string WriteJpeg(const std::string& name, const std::vector<uint8_t>& exif) {
        const std::string path = folder / name;
        EXPECT_TRUE(SaveJpeg(Uniform(16, 16, 1, 2, 3), path, 90, exif).ok()) << path;
        return path;
    }
    std::string WriteWithHeader(const std::string& name, const std::string& header) {
        return WriteJpeg(name, MakeExifWithUserComment(MakeUserComment(header)));
    }
    // Loads a first library, so rejections can be seen to change nothing.
    void LoadFirstLibrary() {
        ASSERT_TRUE(WriteLibraryFile(NumberedSheet(3, 8), 8, 3, 95, folder / "first").ok());
        workspace.LibraryBase = folder / "first";
        ASSERT_TRUE(Load(LibraryCaller::StartUp).ok());
    }
    void ExpectFirstLibraryKept() {
        EXPECT_EQ(workspace.LibraryName, "first");
        EXPECT_EQ(workspace.LibraryCount, 3);
        EXPECT_EQ(workspace.LibraryTileSize, 8);
        EXPECT_EQ(workspace.TileSheet.Width(), 16);
    }

    TemporaryFolder folder{"libload"};
    EnglishLibraryTexts texts;
    Workspace workspace;
    RecordingFrontEnd frontEnd{workspace};
    int analyses = 0;
};

TEST_F(LibraryLoadTest, WrittenLibraryLoadsWithTheSameHeaderAndTiles) {
    const int count = 7, size = 16;  // SheetSide 3: two columns and a bit
    ASSERT_TRUE(
        WriteLibraryFile(NumberedSheet(count, size), size, count, 100, folder / "Food").ok());
    EXPECT_FALSE(fs::exists(folder / "Food.jpg"));

    LibraryHeader header;
    std::string text;
    ASSERT_TRUE(ReadLibraryHeader(folder / "Food.tlc", header, &text).ok());
    EXPECT_EQ(text, "S size=0016 number=0007");

    workspace.LibraryBase = folder / "Food";
    const size_t linesBefore = workspace.Log.Lines().size();
    ASSERT_TRUE(Load(LibraryCaller::StartUp).ok());
    EXPECT_EQ(workspace.LibraryName, "Food");
    EXPECT_EQ(workspace.ShapeLetter, 'S');
    EXPECT_EQ(workspace.LibraryTileSize, size);
    EXPECT_EQ(workspace.LibraryCount, count);
    ASSERT_EQ(workspace.TileSheet.Width(), 3 * size);
    ASSERT_EQ(workspace.TileSheet.Height(), 3 * size);
    for (int k = 0; k < count; ++k) {
        const CellOrigin cell = TileCellOrigin(k, size, 3);
        const uint8_t* p = workspace.TileSheet.Pixel(static_cast<int>(cell.X) + size / 2,
                                                     static_cast<int>(cell.Y) + size / 2);
        EXPECT_NEAR(p[0], TileShade(k), 4) << "tile " << k;
        EXPECT_NEAR(p[2], 200, 4) << "tile " << k;
    }
    const uint8_t* empty = workspace.TileSheet.Pixel(2 * size + 8, 2 * size + 8);
    EXPECT_GE(empty[0], 250);              // cells without a tile are white
    EXPECT_EQ(workspace.SizeBar.Max, 24);  // the bar's minimum: TileSizeBarMaximum(16) is 16
    EXPECT_EQ(analyses, 1);
    EXPECT_EQ(LibraryFileSetting(), "");  // only the dialog callers write the setting

    const std::vector<std::string> added(workspace.Log.Lines().begin() + linesBefore,
                                         workspace.Log.Lines().end());
    EXPECT_EQ(added,
              (std::vector<std::string>{std::string(49, '-'), "Library: Food",
                                        " * Library tile size = 16", " * Number of pictures = 7"}));
    EXPECT_TRUE(frontEnd.Warnings.empty());
    EXPECT_TRUE(frontEnd.Informations.empty());

    // Loading it again runs the analysis and adds the lines again.
    ASSERT_TRUE(Load(LibraryCaller::StartUp).ok());
    EXPECT_EQ(analyses, 2);
    EXPECT_EQ(workspace.Log.Lines().size(), linesBefore + 8);
}

TEST_F(LibraryLoadTest, TilesKeepTheirColourUpToTheirEdges) {
    // Neighbouring tiles of opposite colours: with chroma at half resolution the edge columns
    // of each would take colour from the other.
    const int count = 9, size = 24, side = SheetSide(count);
    const uint8_t colours[2][3] = {{255, 40, 0}, {0, 40, 255}};  // blue, red (B, G, R)
    Picture sheet;
    MakeWhiteTileSheet(sheet, side, size);
    for (int k = 0; k < count; ++k) {
        const uint8_t* c = colours[k % 2];
        DrawTileIntoCell(sheet, Uniform(size, size, c[0], c[1], c[2]), k, side);
    }
    ASSERT_TRUE(WriteLibraryFile(sheet, size, count, 100, folder / "edges").ok());
    Picture read;
    ASSERT_TRUE(LoadPictureFile(folder / "edges.tlc", read).ok());
    ASSERT_EQ(read.Width(), sheet.Width());
    int worst = 0;
    for (int y = 0; y < read.Height(); ++y)
        for (int x = 0; x < read.Width(); ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(read.Pixel(x, y)[c] - sheet.Pixel(x, y)[c]));
    EXPECT_LE(worst, 4);
}

TEST_F(LibraryLoadTest, TileSize256SetsTheBarMaximumTo304) {
    ASSERT_TRUE(WriteLibraryFile(NumberedSheet(3, 256), 256, 3, 50, folder / "big").ok());
    workspace.LibraryBase = folder / "big";
    ASSERT_TRUE(Load(LibraryCaller::Project).ok());
    EXPECT_EQ(workspace.LibraryTileSize, 256);
    EXPECT_EQ(workspace.SizeBar.Max, 304);
}

// The tile-size bar after a load, from the default position 36: never an empty range, so that
// libraries of small tiles give mosaics at the smallest tile size.
TEST_F(LibraryLoadTest, TheTileSizeBarAlwaysHasARange) {
    const struct {
        int tileSize, maximum, position;
    } cases[] = {{2, 24, 24}, {8, 24, 24}, {20, 24, 24}, {24, 28, 28}, {32, 36, 36}, {72, 84, 36}};
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.tileSize) + "px";
        ASSERT_TRUE(
            WriteLibraryFile(NumberedSheet(3, c.tileSize), c.tileSize, 3, 90, folder / name).ok());
        workspace.SizeBar = {24, 96, 36};
        workspace.LibraryBase = folder / name;
        ASSERT_TRUE(Load(LibraryCaller::StartUp).ok()) << c.tileSize;
        EXPECT_EQ(workspace.SizeBar.Min, 24) << c.tileSize;
        EXPECT_EQ(workspace.SizeBar.Max, c.maximum) << c.tileSize;
        EXPECT_EQ(workspace.SizeBar.Position, c.position) << c.tileSize;
    }
}

TEST_F(LibraryLoadTest, FileChosenAsJpgMakesTheLoaderOpenTheTlc) {
    ASSERT_TRUE(WriteLibraryFile(NumberedSheet(4, 8), 8, 4, 90, folder / "holiday").ok());
    WriteJpeg("holiday.jpg", {});  // the file chosen is no library at all
    ASSERT_TRUE(Load(LibraryCaller::LibraryButton, folder / "holiday.jpg").ok());
    EXPECT_EQ(workspace.LibraryBase, folder / "holiday");
    EXPECT_EQ(workspace.LibraryCount, 4);
    EXPECT_EQ(LibraryFileSetting(), folder / "holiday.tlc");
}

TEST_F(LibraryLoadTest, CancelledDialogChangesNothing) {
    LoadFirstLibrary();
    const std::string base = workspace.LibraryBase;
    EXPECT_EQ(Load(LibraryCaller::LoadLibraryMenu, "").kind(), ErrorKind::Cancelled);
    EXPECT_EQ(workspace.LibraryBase, base);
    EXPECT_EQ(LibraryFileSetting(), "");
    EXPECT_TRUE(frontEnd.Warnings.empty());
    ExpectFirstLibraryKept();
}

// A file that does not load is neither used nor remembered: the next start, a project save and
// the label all keep naming the library in use.
TEST_F(LibraryLoadTest, MissingFileIsReportedAndNotRemembered) {
    LoadFirstLibrary();
    const std::string base = workspace.LibraryBase;
    const Status s = Load(LibraryCaller::LoadLibraryMenu, folder / "gone.tlc");
    EXPECT_EQ(s.kind(), ErrorKind::NotFound);
    EXPECT_EQ(frontEnd.Warnings, (std::vector<std::string>{"Library file not found or corrupted.\n"
                                                           "Please load a valid library first."}));
    EXPECT_EQ(LibraryFileSetting(), "");
    EXPECT_EQ(workspace.LibraryBase, base);
    ExpectFirstLibraryKept();
}

TEST_F(LibraryLoadTest, FilesThatAreNoLibraryAreRejected) {
    LoadFirstLibrary();
    struct Case {
        std::string name;
        std::vector<uint8_t> exif;
    };
    std::vector<Case> cases = {{"plain", {}}, {"camera", CameraExif()}};
    cases.push_back({"comment-empty", MakeExifWithUserComment({})});
    cases.push_back({"comment-code-only", MakeExifWithUserComment(MakeUserComment(""))});
    cases.push_back(
        {"size-0", MakeExifWithUserComment(MakeUserComment("S size=0000 number=0010"))});
    cases.push_back(
        {"size-300", MakeExifWithUserComment(MakeUserComment("S size=0300 number=0010"))});
    cases.push_back(
        {"count-0", MakeExifWithUserComment(MakeUserComment("S size=0072 number=0000"))});
    const std::vector<std::vector<uint8_t>> hostile = HostileExifBlocks();
    for (size_t i = 0; i < hostile.size(); ++i)
        cases.push_back({"hostile-" + std::to_string(i), hostile[i]});
    for (const Case& c : cases) {
        WriteJpeg(c.name + ".tlc", c.exif);
        frontEnd.Informations.clear();
        const size_t lines = workspace.Log.Lines().size();
        EXPECT_FALSE(Load(LibraryCaller::LibraryButton, folder / (c.name + ".tlc")).ok()) << c.name;
        EXPECT_EQ(frontEnd.Informations,
                  (std::vector<std::string>{"No valid Library file.\nLibrary read is aborted."}))
            << c.name;
        EXPECT_EQ(workspace.LibraryName, "first") << c.name;
        EXPECT_EQ(LibraryFileSetting(), "") << c.name;
        EXPECT_EQ(workspace.Log.Lines().size(), lines) << c.name;
        ExpectFirstLibraryKept();
    }
    EXPECT_TRUE(frontEnd.Warnings.empty());
    EXPECT_EQ(analyses, 1);
}

TEST_F(LibraryLoadTest, TooManyTilesAndNumbersThatAreNoNumbers) {
    LoadFirstLibrary();
    workspace.LibraryBase = folder / "many";
    WriteWithHeader("many.tlc", "S size=0072 number=7501");
    EXPECT_EQ(Load(LibraryCaller::StartUp).kind(), ErrorKind::TooLarge);
    EXPECT_EQ(frontEnd.Warnings, (std::vector<std::string>{"Too many sub-pictures (>7500)."}));
    ExpectFirstLibraryKept();

    for (const std::string header : {"S size=00x2 number=0003", "S size=0072", "Sunset"}) {
        frontEnd.Warnings.clear();
        WriteWithHeader("odd.tlc", header);
        workspace.LibraryBase = folder / "odd";
        EXPECT_EQ(Load(LibraryCaller::StartUp).kind(), ErrorKind::InvalidArgument) << header;
        ASSERT_EQ(frontEnd.Warnings.size(), 1u) << header;
        EXPECT_NE(frontEnd.Warnings[0].find("not a valid library header"), std::string::npos);
        ExpectFirstLibraryKept();
    }
    EXPECT_TRUE(frontEnd.Informations.empty());
}

TEST_F(LibraryLoadTest, UndecodablePictureChangesNothing) {
    LoadFirstLibrary();
    // A valid header in front of a JPEG that stops in the middle of its data.
    const std::string file = folder / "cut.tlc";
    ASSERT_TRUE(WriteLibraryFile(NumberedSheet(9, 32), 32, 9, 90, folder / "cut").ok());
    fs::resize_file(file, fs::file_size(file) * 2 / 3);
    workspace.LibraryBase = folder / "cut";
    EXPECT_EQ(Load(LibraryCaller::StartUp).kind(), ErrorKind::Corrupt);
    EXPECT_EQ(frontEnd.Informations,
              (std::vector<std::string>{"No valid Library file.\nLibrary read is aborted."}));
    ExpectFirstLibraryKept();
}

TEST_F(LibraryLoadTest, TilesOutsideThePictureAreLeftOut) {
    // The header promises 9 tiles of 8 pixels (24 x 24), the picture has 2 rows of cells.
    Picture shortSheet = Uniform(24, 16, 9, 9, 9);
    ASSERT_TRUE(SaveJpeg(shortSheet, folder / "short.tlc", 90,
                         MakeExifWithUserComment(MakeUserComment("S size=0008 number=0009")))
                    .ok());
    workspace.LibraryBase = folder / "short";
    ASSERT_TRUE(Load(LibraryCaller::StartUp).ok());
    // Tiles 0 and 1 fill column 0; tile 2 would lie in the missing third row.
    EXPECT_EQ(workspace.LibraryCount, 2);
    EXPECT_EQ(workspace.TileSheet.Width(), SheetSide(2) * 8);
    EXPECT_NE(workspace.Log.Lines().back().find("only 2 of the 9 tiles"), std::string::npos);

    // A count past the cells of its SheetSide (5 tiles, 2 x 2 cells) keeps the four cells.
    ASSERT_TRUE(SaveJpeg(Uniform(16, 16, 9, 9, 9), folder / "five.tlc", 90,
                         MakeExifWithUserComment(MakeUserComment("S size=0008 number=0005")))
                    .ok());
    workspace.LibraryBase = folder / "five";
    ASSERT_TRUE(Load(LibraryCaller::StartUp).ok());
    EXPECT_EQ(workspace.LibraryCount, 4);

    // A picture too small for even one tile is no library.
    ASSERT_TRUE(SaveJpeg(Uniform(4, 4, 9, 9, 9), folder / "tiny.tlc", 90,
                         MakeExifWithUserComment(MakeUserComment("S size=0008 number=0003")))
                    .ok());
    workspace.LibraryBase = folder / "tiny";
    EXPECT_FALSE(Load(LibraryCaller::StartUp).ok());
    EXPECT_EQ(workspace.LibraryCount, 4);
}

TEST_F(LibraryLoadTest, HeaderClaiming7500LargeTilesInASmallPicture) {
    // 7500 tiles of 256 pixels would need a picture of 22272 x 22272; the file holds a small one.
    const std::string header = "S size=0256 number=7500";
    LoadFirstLibrary();
    const int firstAnalyses = analyses;

    // 256 x 600: only the first two cells of column 0 lie wholly inside.
    ASSERT_TRUE(SaveJpeg(Uniform(256, 600, 40, 50, 60), folder / "claims.tlc", 90,
                         MakeExifWithUserComment(MakeUserComment(header)))
                    .ok());
    workspace.LibraryBase = folder / "claims";
    ASSERT_TRUE(Load(LibraryCaller::StartUp).ok());
    EXPECT_EQ(workspace.LibraryCount, 2);
    EXPECT_EQ(workspace.LibraryTileSize, 256);
    EXPECT_EQ(workspace.TileSheet.Width(), SheetSide(2) * 256);
    EXPECT_EQ(workspace.TileSheet.Height(), SheetSide(2) * 256);
    EXPECT_EQ(analyses, firstAnalyses + 1);
    EXPECT_EQ(workspace.Log.Lines().back(),
              "Warning: only 2 of the 7500 tiles of the library lie inside its picture");

    // 100 x 100 holds no tile at all: refused as no library, the loaded one stays.
    LoadFirstLibrary();
    frontEnd.Informations.clear();
    ASSERT_TRUE(SaveJpeg(Uniform(100, 100, 40, 50, 60), folder / "tiny.tlc", 90,
                         MakeExifWithUserComment(MakeUserComment(header)))
                    .ok());
    workspace.LibraryBase = folder / "tiny";
    EXPECT_FALSE(Load(LibraryCaller::StartUp).ok());
    EXPECT_EQ(frontEnd.Informations,
              (std::vector<std::string>{"No valid Library file.\nLibrary read is aborted."}));
    ExpectFirstLibraryKept();
}

TEST_F(LibraryLoadTest, FailedWriteKeepsTheOldLibrary) {
    ASSERT_TRUE(WriteLibraryFile(NumberedSheet(3, 8), 8, 3, 90, folder / "keep").ok());
    const auto before = fs::file_size(folder / "keep.tlc");
    EXPECT_FALSE(WriteLibraryFile(Picture(), 8, 3, 90, folder / "keep").ok());
    EXPECT_EQ(fs::file_size(folder / "keep.tlc"), before);
    EXPECT_FALSE(WriteLibraryFile(NumberedSheet(3, 8), 8, 3, 90, folder / "no/such/dir").ok());
    EXPECT_FALSE(fs::exists(folder / "no"));
}

}  // namespace
}  // namespace tz
