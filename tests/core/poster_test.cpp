// The poster renderer: the same tiles and pixels as the normal renderer, made band by band.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/AtomicFile.h"
#include "engine/SetSize.h"
#include "engine/StartProcess.h"
#include "engine/TileAnalysis.h"
#include "engine_fixtures.h"
#include "imageio/ImageIO.h"
#include "poster/DeepZoom.h"
#include "poster/PosterLimits.h"
#include "poster/PyramidBuilder.h"
#include "poster/RenderPoster.h"
#include "poster/TiffPyramid.h"
#include "render_support.h"
#include "viewer/ComposeViewedPicture.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::EnglishTexts;
using testing::PaintRect;
using testing::Rgb;
using testing::ScriptedFrontEnd;
using testing::TempFolder;

// Colour changing across and down with a fine pattern, so that cells and enlarged rows differ.
Picture PatternPicture(int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<uint8_t>(255 * y / height);
            p[1] = static_cast<uint8_t>((x * 7 + y * 13) % 256);
            p[2] = static_cast<uint8_t>(255 * x / width);
        }
    }
    return picture;
}

// Tile k: a colour of its own with a dark mark, so that a tile at another place or turned shows.
void PaintMarkedTile(Picture& sheet, int left, int top, int side, int k) {
    const Rgb colour{static_cast<uint8_t>(k * 53 % 256), static_cast<uint8_t>(k * 97 % 256),
                     static_cast<uint8_t>(k * 29 % 256)};
    PaintRect(sheet, left, top, side, side, colour);
    PaintRect(sheet, left + 1, top + 2, side / 3, side / 5, {10, 10, 10});
}

struct PosterCase {
    int SourceWidth, SourceHeight, Tile, Amount, Oversize, Blend, LibrarySide;
    bool Randomize, QualityResize;
    int64_t MeasureBandPixels;  // small values cut the measuring into bands of one grid row
    UsageLimits Limits{};
};

std::ostream& operator<<(std::ostream& out, const PosterCase& c) {
    return out << c.SourceWidth << "x" << c.SourceHeight << " tile " << c.Tile << " amount "
               << c.Amount << " oversize " << c.Oversize << " blend " << c.Blend << " library "
               << c.LibrarySide << (c.Randomize ? " random" : " apart")
               << (c.QualityResize ? " hq" : "") << " band " << c.MeasureBandPixels << " max uses "
               << c.Limits.MaxUses << (c.Limits.UseAll ? " use all" : "");
}

// A workspace with the case's source, library (analysed) and grid, the generator seeded.
void Prepare(Workspace& ws, const PosterCase& c) {
    ws.Rng.Seed(11);
    ws.SourcePicture = PatternPicture(c.SourceWidth, c.SourceHeight);
    ws.SourceWidth = c.SourceWidth;
    ws.SourceHeight = c.SourceHeight;
    testing::InstallLibrary(ws, c.LibrarySide, 40, PaintMarkedTile);
    ASSERT_TRUE(AnalyzeLib(ws).ok());
    ws.SizeBar.Position = c.Tile;
    ws.AmountBar.Position = c.Amount;
    ws.XXLBar.Position = c.Oversize;
    ws.Prefs.Randomize = c.Randomize;
    ws.Prefs.QualityResize = c.QualityResize;
    ws.DistanceBar.Position = 3;
    ws.Prefs.Limits = c.Limits;
    SetSize(ws);
}

// The normal renderer's mosaic, composed as "Save mosaic" composes it at the case's blend.
Picture RenderedMosaic(const PosterCase& c, EngineTables& tables) {
    Workspace ws;
    ScriptedFrontEnd frontEnd(ws);
    Prepare(ws, c);
    EXPECT_EQ(StartProcess(ws).Verdict, StartVerdict::Started);
    ws.BlendBar.Position = c.Blend;
    Picture composed;
    EXPECT_TRUE(ComposeViewedPicture(ws, composed).ok());
    tables = ws.Engine;
    return composed;
}

class PosterEquality : public ::testing::TestWithParam<PosterCase> {
  protected:
    EnglishTexts texts_;
    TempFolder folder_;
};

TEST_P(PosterEquality, PngEqualsTheRenderedMosaicAndItsTiles) {
    const PosterCase c = GetParam();
    EngineTables rendered;
    const Picture expected = RenderedMosaic(c, rendered);  // marked tiles: same pixels, same tiles
    ASSERT_FALSE(expected.Empty()) << c;

    Workspace ws;
    ScriptedFrontEnd frontEnd(ws);
    Prepare(ws, c);
    const PosterJob job{
        {ws.GridColumns, ws.GridRows}, c.Tile, c.Blend, c.QualityResize, c.MeasureBandPixels};
    const std::string file = folder_.File("poster.png");
    const GridSize before{ws.GridColumns + 1, ws.GridRows};
    ws.GridColumns = before.Columns;  // as if the held mosaic had another grid
    ws.Engine.PlacementGrid = {7};
    ASSERT_TRUE(RenderPoster(ws, job, {file, 85}).ok()) << c;
    // The held mosaic's grid and placement are left as they were.
    EXPECT_EQ(ws.GridColumns, before.Columns) << c;
    EXPECT_EQ(ws.Engine.PlacementGrid, std::vector<int32_t>{7}) << c;
    Picture written;
    ASSERT_TRUE(LoadPictureFile(file, written).ok()) << c;
    ASSERT_EQ(written.Width(), expected.Width()) << c;
    ASSERT_EQ(written.Height(), expected.Height()) << c;
    EXPECT_EQ(std::memcmp(written.Data(), expected.Data(), expected.ByteSize()), 0) << c;
}

// Band edges: grids whose rows do not divide into the writers' bands (64 rows for PNG) nor into
// the measuring bands, tile sizes 8 and the library's own, both ways of choosing tiles, and the
// tiles chosen within usage limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PosterEquality,
    ::testing::Values(PosterCase{120, 90, 24, 20, 5, 0, 32, true, false, 16 << 20},
                      PosterCase{120, 90, 24, 20, 5, 50, 32, true, false, 1},
                      PosterCase{120, 90, 24, 20, 5, 100, 32, false, false, 1},
                      PosterCase{97, 131, 8, 30, 6, 0, 24, true, false, 1},
                      PosterCase{97, 131, 8, 30, 6, 50, 24, false, true, 5000},
                      PosterCase{110, 70, 32, 40, 5, 0, 32, false, false, 1},
                      PosterCase{110, 70, 32, 40, 5, 50, 32, true, true, 1},
                      PosterCase{120, 90, 24, 20, 5, 0, 32, true, false, 1, {0, true}},
                      PosterCase{97, 131, 8, 30, 6, 50, 24, false, true, 5000, {63, false}},
                      PosterCase{110, 70, 32, 40, 5, 0, 32, true, false, 16 << 20, {4, true}}));

// A stop while the poster is written: Cancelled, and nothing left in the folder, not even a
// temporary file; an older file of that name is kept.
TEST(Poster, AStoppedRunLeavesNoFileBehind) {
    EnglishTexts texts;
    TempFolder folder;
    const PosterCase c{120, 90, 24, 20, 5, 0, 32, true, false, 16 << 20};
    for (const char* name : {"stopped.png", "stopped.jpg", "stopped.tif", "stopped.dzi"}) {
        Workspace ws;
        ScriptedFrontEnd frontEnd(ws);
        Prepare(ws, c);
        const std::string file = folder.File(name);
        ASSERT_TRUE(WriteFileAtomically(file, "older").ok());
        // The first pump after the placement (the drawing's progress) asks to stop.
        bool placed = false;
        frontEnd.OnPump = [&] {
            if (!ws.Engine.PlacementGrid.empty() && ws.Engine.PlacementGrid[0] > 0) placed = true;
            if (placed) ws.AbortRequested = true;
        };
        const PosterJob job{{ws.GridColumns, ws.GridRows}, c.Tile, 0, false, 1};
        EXPECT_EQ(RenderPoster(ws, job, {file, 85}).kind(), ErrorKind::Cancelled) << name;
        EXPECT_FALSE(ws.AbortRequested);
        EXPECT_FALSE(ws.Rendering);
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
            ++files;
        EXPECT_EQ(files, 1u) << name;
        std::ifstream kept(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "older") << name;
        std::filesystem::remove(file);
    }
}

// A libtiff handle closed with the test.
struct TiffReader {
    explicit TiffReader(const std::string& file) : tiff(TIFFOpen(file.c_str(), "r")) {}
    ~TiffReader() {
        if (tiff) TIFFClose(tiff);
    }
    TIFF* tiff;
};

uint32_t TiffField(TIFF* tiff, ttag_t tag) {
    uint32_t value = 0;
    TIFFGetField(tiff, tag, &value);
    return value;
}

// The mean difference of the bytes of the current directory's pixels (read as RGB through
// libtiff's JPEG decoder) from `expected`, a picture of the directory's size.
double MeanTiffDifference(TIFF* tiff, const Picture& expected) {
    TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    std::vector<uint8_t> tile(static_cast<size_t>(TIFFTileSize(tiff)));
    double sum = 0;
    for (int top = 0; top < expected.Height(); top += 256) {
        for (int left = 0; left < expected.Width(); left += 256) {
            const uint32_t number = TIFFComputeTile(tiff, left, top, 0, 0);
            EXPECT_GT(TIFFReadEncodedTile(tiff, number, tile.data(), tile.size()), 0);
            for (int y = top; y < std::min(top + 256, expected.Height()); ++y) {
                for (int x = left; x < std::min(left + 256, expected.Width()); ++x) {
                    const uint8_t* rgb = &tile[((y - top) * 256 + (x - left)) * 3];
                    const uint8_t* bgr = expected.Pixel(x, y);
                    for (int c = 0; c < 3; ++c)
                        sum += std::abs(int{rgb[c]} - int{bgr[2 - c]});
                }
            }
        }
    }
    return sum / (3.0 * expected.Width() * expected.Height());
}

// The picture halved as the pyramid halves it: the mean of 2 x 2 pixels, halves up.
Picture Halved(const Picture& picture) {
    Picture half((picture.Width() + 1) / 2, (picture.Height() + 1) / 2);
    for (int y = 0; y < half.Height(); ++y) {
        for (int x = 0; x < half.Width(); ++x) {
            const int x1 = std::min(2 * x + 1, picture.Width() - 1);
            const int y1 = std::min(2 * y + 1, picture.Height() - 1);
            for (int c = 0; c < 3; ++c) {
                const int sum = picture.Pixel(2 * x, 2 * y)[c] + picture.Pixel(x1, 2 * y)[c] +
                                picture.Pixel(2 * x, y1)[c] + picture.Pixel(x1, y1)[c];
                half.Pixel(x, y)[c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

// The TIFF pyramid read back with libtiff: a directory a level, each half the one before (odd
// sides rounded up) down to one tile, JPEG tiles of 256, and the pixels of every level those of
// the PNG poster halved so often, within JPEG's loss (level 0 is JPEG too: a mean difference
// below 1 here, up to 2 on the smallest levels, where a cell is a few pixels and 4:2:0 colour
// blurs its edges; a tile at a wrong place or a level halved wrongly gives tens).
// A poster of 41 x 31 flat tiles of 32 pixels (1312 x 992), neighbouring colours that JPEG keeps
// well, so that a misplaced or wrongly halved tile stands out from the loss; written to `file`.
void MakeFlatPoster(const std::string& file) {
    Workspace ws;
    ScriptedFrontEnd frontEnd(ws);
    ws.Rng.Seed(3);
    ws.SourcePicture = PatternPicture(200, 150);
    ws.SourceWidth = 200;
    ws.SourceHeight = 150;
    testing::InstallFlatLibrary(ws, 32, 60, [](int k) {
        return Rgb{static_cast<uint8_t>(k * 4), static_cast<uint8_t>(200 - k * 2),
                   static_cast<uint8_t>(60 + k)};
    });
    ASSERT_TRUE(AnalyzeLib(ws).ok());
    const PosterJob job{PosterGridOfColumns(200, 150, 41), 32};
    ASSERT_TRUE(RenderPoster(ws, job, {file, 90}).ok()) << file;
}

// The mean difference of the bytes of `picture` from the part of `expected` at (left, top).
double MeanDifference(const Picture& picture, const Picture& expected, int left, int top) {
    double sum = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width() * 3; ++x)
            sum += std::abs(int{picture.Row(y)[x]} - int{expected.Pixel(left, top + y)[x]});
    return sum / (3.0 * picture.Width() * picture.Height());
}

TEST(Poster, TiffPyramidReadBackWithLibtiff) {
    EnglishTexts texts;
    TempFolder folder;
    MakeFlatPoster(folder.File("poster.png"));
    MakeFlatPoster(folder.File("poster.tif"));
    Picture expected;
    ASSERT_TRUE(LoadPictureFile(folder.File("poster.png"), expected).ok());
    ASSERT_EQ(expected.Width(), 1312);
    ASSERT_EQ(expected.Height(), 992);  // 31 rows of 32

    const std::vector<LevelSize> levels{{1312, 992}, {656, 496}, {328, 248}, {164, 124}};
    TiffReader reader(folder.File("poster.tif"));
    ASSERT_NE(reader.tiff, nullptr);
    size_t level = 0;
    do {
        ASSERT_LT(level, levels.size());
        EXPECT_EQ(TiffField(reader.tiff, TIFFTAG_IMAGEWIDTH), uint32_t(levels[level].Width));
        EXPECT_EQ(TiffField(reader.tiff, TIFFTAG_IMAGELENGTH), uint32_t(levels[level].Height));
        EXPECT_EQ(TiffField(reader.tiff, TIFFTAG_TILEWIDTH), 256u);
        EXPECT_EQ(TiffField(reader.tiff, TIFFTAG_TILELENGTH), 256u);
        EXPECT_EQ(TiffField(reader.tiff, TIFFTAG_SUBFILETYPE),
                  level == 0 ? 0u : uint32_t(FILETYPE_REDUCEDIMAGE));
        uint16_t compression = 0;
        TIFFGetField(reader.tiff, TIFFTAG_COMPRESSION, &compression);
        EXPECT_EQ(compression, COMPRESSION_JPEG);
        EXPECT_LT(MeanTiffDifference(reader.tiff, expected), 2.5) << "level " << level;
        expected = Halved(expected);
        ++level;
    } while (TIFFReadDirectory(reader.tiff));
    EXPECT_EQ(level, levels.size());
    EXPECT_TRUE(TIFFIsBigTIFF(reader.tiff));
}

// Deep Zoom: levels from one pixel up to the poster, each twice the one before, as many tiles of
// 256 as cover each (cut at the edges), the tiles' pixels those of the PNG poster (halved so
// often) within JPEG's loss, the descriptor, and a page that asks nothing of the network.
TEST(Poster, DeepZoomLevelsTilesAndPixels) {
    EnglishTexts texts;
    TempFolder folder;
    MakeFlatPoster(folder.File("poster.png"));
    MakeFlatPoster(folder.File("poster.dzi"));
    Picture expected;
    ASSERT_TRUE(LoadPictureFile(folder.File("poster.png"), expected).ok());

    namespace fs = std::filesystem;
    const fs::path files = folder.File("poster_files");
    // 1312 x 992 needs 12 levels: 2^11 = 2048 is the first power of two at least 1312.
    for (int level = 11, width = 1312, height = 992; level >= 0;
         --level, width = (width + 1) / 2, height = (height + 1) / 2) {
        const int across = (width + 255) / 256, down = (height + 255) / 256;
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry :
             fs::directory_iterator(files / std::to_string(level)))
            ++count;
        EXPECT_EQ(count, size_t(across * down)) << "level " << level;
        // The last tile: the rest of the level's width and height.
        Picture corner;
        const std::string last = std::to_string(across - 1) + "_" + std::to_string(down - 1);
        ASSERT_TRUE(
            LoadPictureFile((files / std::to_string(level) / (last + ".jpg")).string(), corner)
                .ok())
            << level;
        EXPECT_EQ(corner.Width(), width - (across - 1) * 256) << "level " << level;
        EXPECT_EQ(corner.Height(), height - (down - 1) * 256) << "level " << level;
        if (level == 11 || level == 9) {
            EXPECT_LT(MeanDifference(corner, expected, (across - 1) * 256, (down - 1) * 256), 2.5)
                << "level " << level;
        }
        if (level == 11) {
            Picture inner;
            ASSERT_TRUE(LoadPictureFile((files / "11" / "2_1.jpg").string(), inner).ok());
            EXPECT_LT(MeanDifference(inner, expected, 512, 256), 2.5);
            EXPECT_FALSE(fs::exists(files / "11" / "6_0.jpg"));
        }
        if (level == 11 || level == 10) expected = Halved(expected);
    }
    EXPECT_FALSE(fs::exists(files / "12"));

    std::ifstream descriptor(folder.File("poster.dzi"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(descriptor), {}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Image xmlns=\"http://schemas.microsoft.com/deepzoom/2008\" Format=\"jpg\" "
              "Overlap=\"0\" TileSize=\"256\">\n  <Size Width=\"1312\" Height=\"992\"/>\n"
              "</Image>\n");
    std::ifstream page(folder.File("poster.html"));
    const std::string html(std::istreambuf_iterator<char>(page), {});
    EXPECT_NE(html.find("width: 1312, height: 992"), std::string::npos);
    EXPECT_NE(html.find("files: \"poster_files\""), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos);
    EXPECT_EQ(html.find(" src="), std::string::npos);
}

// A long name: the tiles' folder ("NAME_files") fits the file system's 255 bytes, and so must
// the temporary folder it is made in before it is renamed into place.
TEST(Poster, DeepZoomWithANameNearTheLimit) {
    EnglishTexts texts;
    TempFolder folder;
    const std::string name(240, 'p');
    MakeFlatPoster(folder.File(name + ".dzi"));
    namespace fs = std::filesystem;
    EXPECT_TRUE(fs::is_directory(folder.File(name + "_files/0")));
    EXPECT_TRUE(fs::is_regular_file(folder.File(name + ".dzi")));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.File("")))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty());
}

// The page opened in a real browser (Debian's chromium, headless) shows the poster: a screenshot
// of a window half the poster's size is the poster halved, within JPEG's loss.
TEST(Poster, DeepZoomPageShowsThePosterInChromium) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chromium is not installed";
    EnglishTexts texts;
    TempFolder folder;
    MakeFlatPoster(folder.File("poster.png"));
    MakeFlatPoster(folder.File("poster.dzi"));
    Picture expected;
    ASSERT_TRUE(LoadPictureFile(folder.File("poster.png"), expected).ok());
    expected = Halved(expected);  // 656 x 496

    const std::string shot = folder.File("shot.png");
    const std::string command =
        "HOME=" + folder.File("home") +
        " chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run "
        "--window-size=656,496 --virtual-time-budget=10000 --screenshot=" +
        shot + " file://" + folder.File("poster.html") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Picture screen;
    ASSERT_TRUE(LoadPictureFile(shot, screen).ok());
    ASSERT_EQ(screen.Width(), 656);
    ASSERT_EQ(screen.Height(), 496);
    // The help line at the bottom left covers a little of the poster.
    Picture upper(656, 460);
    for (int y = 0; y < upper.Height(); ++y)
        std::memcpy(upper.Row(y), screen.Row(y), upper.RowBytes());
    EXPECT_LT(MeanDifference(upper, expected, 0, 0), 4.0);
}

TEST(Poster, GridOfColumnsAndOfAPrintSize) {
    // Rows follow the aspect ratio, halves to even, at least one.
    EXPECT_EQ(PosterGridOfColumns(1000, 750, 1300).Rows, 975);
    EXPECT_EQ(PosterGridOfColumns(1000, 750, 2).Rows, 2);   // 1.5 to even
    EXPECT_EQ(PosterGridOfColumns(1000, 750, 6).Rows, 4);   // 4.5 to even
    EXPECT_EQ(PosterGridOfColumns(1000, 10, 3).Rows, 1);    // 0.03, at least 1
    EXPECT_EQ(PosterGridOfColumns(0, 750, 10).Columns, 0);  // no source, no cells
    // 100 cm at 300 dpi are 11811 pixels: 369.1 tiles of 32; 40 inches at 150 dpi with tiles of
    // 24 exactly 250.
    EXPECT_EQ(PosterColumnsForPrint(100, PrintUnit::Centimetres, 300, 32), 369);
    EXPECT_EQ(PosterColumnsForPrint(40, PrintUnit::Inches, 150, 24), 250);
    EXPECT_EQ(PosterColumnsForPrint(0.1, PrintUnit::Inches, 72, 36), 1);
}

struct LimitCase {
    GridSize Grid;
    int Tile;
    std::string File;
    int64_t FreeBytes;
    ErrorKind Expected;
    std::string MessagePart;
};

TEST(Poster, LimitsRefuseBeforeAnythingIsMade) {
    const LimitCase cases[] = {
        {{1300, 975}, 32, "p.jpg", -1, ErrorKind::None, ""},
        {{1300, 975}, 32, "p.JPEG", 2'000'000'000, ErrorKind::None, ""},
        {{1300, 975}, 32, "p.gif", -1, ErrorKind::Unsupported, ".jpg"},
        {{0, 975}, 32, "p.png", -1, ErrorKind::InvalidArgument, "no cells"},
        // 4,000,000,000 pixels are made, one row of tiles more is refused.
        {{2000, 1953}, 32, "p.png", -1, ErrorKind::None, ""},
        {{2000, 1954}, 32, "p.png", -1, ErrorKind::TooLarge, "4,000,000,000"},
        // A JPEG side: 2046 columns of 32 are 65,472 pixels, 2047 are 65,504.
        {{2046, 100}, 32, "p.jpg", -1, ErrorKind::None, ""},
        {{2047, 100}, 32, "p.jpg", -1, ErrorKind::TooLarge, "2,046 columns or rows"},
        {{100, 2047}, 32, "p.jpg", -1, ErrorKind::TooLarge, "65,472 pixels"},
        {{2047, 100}, 32, "p.png", -1, ErrorKind::None, ""},
        // 1000 x 1000 pixels as PNG take about 3 MB.
        {{100, 100}, 10, "p.png", 2'000'000, ErrorKind::TooLarge, "MB are free"},
        {{100, 100}, 10, "p.png", 5'000'000, ErrorKind::None, ""},
    };
    for (const LimitCase& c : cases) {
        const PosterJob job{c.Grid, c.Tile};
        const Status status = CheckPosterLimits(job, c.File, 85, c.FreeBytes);
        EXPECT_EQ(status.kind(), c.Expected)
            << c.File << " " << c.Grid.Columns << "x" << c.Grid.Rows << ": " << status.message();
        EXPECT_NE(status.message().find(c.MessagePart), std::string::npos) << status.message();
    }
}

}  // namespace
}  // namespace tz
