/*
 * Checks that the default library is copied into the libraries folder only when nothing already
 * holds its name, and that a failed copy leaves no file behind. It also checks that the library
 * the build puts beside the test program copies, loads and has usable tiles.
 * CopyDefaultLibraryTest works in a temporary home: its program folder holds a short known text
 * under the library's file name, so a copy can be recognised by its bytes. ShippedLibraryTest
 * instead finds the real built library through the executable's folder and loads it the way a
 * start does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "lang/DefaultEnglish.h"
#include "library/LibraryFile.h"
#include "library/LibraryLoader.h"
#include "recording_frontend.h"
#include "temp_home.h"
#include "workspace/DefaultLibrary.h"
#include "workspace/Folders.h"
#include "workspace/Startup.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RecordingFrontEnd;
using testing::TempHome;
using testing::WriteFileBytes;

// A workspace whose ProgramFolder ships a small stand-in for the default library.
class CopyDefaultLibraryTest : public ::testing::Test {
  protected:
    // Both folders lie below the temporary home, so no test touches real user folders. Each test
    // starts with an empty libraries folder and a program folder that holds only the file to be
    // copied.
    void SetUp() override {
        work.ProgramFolder = home.Root() + "/program";
        work.LibrariesFolder = home.Root() + "/Libraries";
        fs::create_directories(work.ProgramFolder);
        fs::create_directories(work.LibrariesFolder);
        WriteFileBytes(work.ProgramFolder + "/Food 1250.tlc", kShipped);
    }
    std::string Target() const { return work.LibrariesFolder + "/Food 1250.tlc"; }

    static constexpr const char* kShipped = "the shipped library";
    TempHome home;
    Workspace work;
};

TEST_F(CopyDefaultLibraryTest, CopiesTheShippedLibraryWhenTheFolderHasNone) {
    EXPECT_EQ(DefaultLibraryTemplate(work.ProgramFolder), work.ProgramFolder + "/Food 1250.tlc");
    ASSERT_TRUE(CopyDefaultLibrary(work).ok());
    EXPECT_EQ(ReadFileBytes(Target()), kShipped);
    // The libraries folder was created empty in SetUp, so its first entry can only be the copy.
    EXPECT_EQ(fs::directory_iterator(work.LibrariesFolder)->path().filename(), "Food 1250.tlc");
}

// Each case puts something different at the target name. After the call, the entry's type must be
// unchanged, and a regular file must keep its bytes.
TEST_F(CopyDefaultLibraryTest, WhateverHasTheNameAlreadyIsLeftAlone) {
    WriteFileBytes(home.Root() + "/elsewhere.tlc", "another library");
    const struct {
        const char* what;
        void (*make)(const std::string& target, const std::string& home);
    } cases[] = {
        {"the user's own file",
         [](const std::string& t, const std::string&) { WriteFileBytes(t, "mine"); }},
        {"an empty file", [](const std::string& t, const std::string&) { WriteFileBytes(t, ""); }},
        {"a folder", [](const std::string& t, const std::string&) { fs::create_directory(t); }},
        {"a link to another library",
         [](const std::string& t, const std::string& h) {
             fs::create_symlink(h + "/elsewhere.tlc", t);
         }},
        {"a dangling link",
         [](const std::string& t, const std::string& h) { fs::create_symlink(h + "/gone", t); }},
    };
    for (const auto& c : cases) {
        // remove_all also clears a folder left by the previous case, so each case starts from
        // nothing at the target.
        fs::remove_all(Target());
        c.make(Target(), home.Root());
        // symlink_status looks at the link itself rather than at what it points to. Without it, a
        // dangling link would read as "not found" and a link to a library would read as a regular
        // file.
        const fs::file_status before = fs::symlink_status(Target());
        // is_regular_file follows links, so the link case records "another library" here. A folder
        // or a dangling link records nothing.
        const std::string bytes = fs::is_regular_file(Target()) ? ReadFileBytes(Target()) : "";
        EXPECT_TRUE(CopyDefaultLibrary(work).ok()) << c.what;
        EXPECT_EQ(fs::symlink_status(Target()).type(), before.type()) << c.what;
        if (fs::is_regular_file(Target())) {
            EXPECT_EQ(ReadFileBytes(Target()), bytes) << c.what;
        }
    }
    // A copy written through the link would have replaced this file's contents.
    EXPECT_EQ(ReadFileBytes(home.Root() + "/elsewhere.tlc"), "another library");
}

// The first half removes the file to ship, giving NotFound. The second half restores it but points
// at a libraries folder that does not exist, giving WriteFailed. The copy must not create that
// folder.
TEST_F(CopyDefaultLibraryTest, NothingToShipOrNowhereToWriteLeavesNoFile) {
    fs::remove(work.ProgramFolder + "/Food 1250.tlc");
    EXPECT_EQ(CopyDefaultLibrary(work).kind(), ErrorKind::NotFound);
    EXPECT_FALSE(fs::exists(Target()));

    WriteFileBytes(work.ProgramFolder + "/Food 1250.tlc", kShipped);
    work.LibrariesFolder = home.Root() + "/no such folder";
    EXPECT_EQ(CopyDefaultLibrary(work).kind(), ErrorKind::WriteFailed);
    EXPECT_FALSE(fs::exists(work.LibrariesFolder));
}

// The library the build makes beside the programs, and what a first start does with it.
class ShippedLibraryTest : public ::testing::Test {
  protected:
    static std::string Shipped() {
        // The path is worked out from the running executable's folder, so the test finds the
        // library the build placed beside it.
        return DefaultLibraryTemplate(ProgramFolderFor(ExecutableFolder()));
    }
    // Loads the shipped library as the start does.
    Status LoadShipped(Workspace& ws) {
        LoadDefaultEnglish();
        ws.DataFolder = home.Root();
        ws.LibraryBase = Shipped().substr(0, Shipped().size() - 4);
        return LoadLibrary(ws, LibraryCaller::StartUp);
    }
    TempHome home;
};

// Three starts in a row. The first copies the library, the second keeps the user's edited copy,
// and the third, after the copy was deleted, copies the library again.
TEST_F(ShippedLibraryTest, FirstStartCopiesItAndLaterStartsKeepTheUsersFile) {
    ASSERT_TRUE(fs::is_regular_file(Shipped())) << Shipped();
    Workspace first;
    PrepareWorkspace(first);
    const std::string copied = first.LibrariesFolder + "/Food 1250.tlc";
    EXPECT_EQ(first.LibraryBase + ".tlc", copied);
    EXPECT_EQ(ReadFileBytes(copied), ReadFileBytes(Shipped()));

    WriteFileBytes(copied, "changed by the user");
    Workspace next;
    PrepareWorkspace(next);
    EXPECT_EQ(ReadFileBytes(copied), "changed by the user");

    fs::remove(copied);  // deleted: the next start brings it back
    Workspace again;
    PrepareWorkspace(again);
    EXPECT_EQ(ReadFileBytes(copied), ReadFileBytes(Shipped()));
}

TEST_F(ShippedLibraryTest, LoadsWithEveryCellOfItsSheet) {
    LibraryHeader header;
    std::string text;
    ASSERT_TRUE(ReadLibraryHeader(Shipped(), header, &text).ok());
    // 1250 pictures give a sheet of 35 x 35 cells; the builder places the first 1225.
    EXPECT_EQ(text, "S size=0072 number=1225");

    Workspace ws;
    RecordingFrontEnd frontEnd(ws);
    ASSERT_TRUE(LoadShipped(ws).ok());
    EXPECT_TRUE(frontEnd.Warnings.empty());
    EXPECT_EQ(ws.LibraryName, "Food 1250");
    // The count is the 1225 placed cells, not the 1250 in the name.
    EXPECT_EQ(ws.LibraryCount, 1225);
    EXPECT_EQ(ws.LibraryTileSize, 72);
    EXPECT_EQ(ws.ShapeLetter, 'S');
    // The sheet is 35 cells of 72 pixels across, so 2520 pixels wide. The colour map holds one
    // pixel per cell, so 35.
    EXPECT_EQ(ws.TileSheet.Width(), 35 * 72);
    EXPECT_EQ(ws.TileColourMap.Width(), 35);
}

// Standard deviation of the brightest channel over tile k's pixels.
double TileSpread(const Picture& sheet, int k) {
    // Tiles are laid out column by column down the sheet, so k / 35 is the column and k % 35 the
    // row. For example, k = 36 gives column 1, row 1, and a corner at (72, 72).
    const int x0 = (k / 35) * 72, y0 = (k % 35) * 72;
    double sum = 0, squares = 0;
    for (int y = y0; y < y0 + 72; ++y) {
        for (int x = x0; x < x0 + 72; ++x) {
            const uint8_t* p = sheet.Pixel(x, y);
            // Taking the brightest of the three channels measures lightness without depending on
            // the channel order.
            const double v = std::max({p[0], p[1], p[2]});
            sum += v;
            squares += v * v;
        }
    }
    const double n = 72.0 * 72.0;
    // The variance is computed as the mean of the squares minus the square of the mean. It is
    // clamped at zero because rounding can make it very slightly negative when a tile is flat.
    return std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
}

TEST_F(ShippedLibraryTest, TilesArePicturesWhoseAveragesFillTheColourCube) {
    Workspace ws;
    RecordingFrontEnd frontEnd(ws);
    ASSERT_TRUE(LoadShipped(ws).ok());
    ASSERT_EQ(ws.LibraryCount, 1225);

    // Every one of the 4 x 4 x 4 boxes of the colour cube holds some tile's average colour.
    std::set<int> boxes;
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 35; ++x) {
            const uint8_t* c = ws.TileColourMap.Pixel(x, y);
            // Dividing each channel by 64 gives 0 to 3, and the three results form one index from
            // 0 to 63. For example, (200, 10, 130) gives 3·16 + 0·4 + 2 = 50.
            boxes.insert(c[0] / 64 * 16 + c[1] / 64 * 4 + c[2] / 64);
        }
    EXPECT_EQ(boxes.size(), 64u);

    // No tile is a flat square of colour (whose spread is JPEG noise, below 1). The palest
    // tiles clip at white and are drawn with a spread of just under 4.
    int flat = 0;
    for (int k = 0; k < 1225; ++k)
        if (TileSpread(ws.TileSheet, k) < 3) ++flat;
    EXPECT_EQ(flat, 0);
}

}  // namespace
}  // namespace tz
