/*
 * Tests SearchBitmaps, which walks a folder and appends a BuildListEntry to a list for each
 * picture it finds. Each entry keeps the real Path on disk and a ListedName in lower case. The
 * fixture makes a fresh temporary folder per test and sets BuilderContinue, because the walk
 * consults that flag as it goes. The tests cover extension filtering, listing order with
 * subfolders, folder links, cancelling through FrontEnd::PumpMessages and a folder that does not
 * exist.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "library/PictureSearch.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

class PictureSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps separate test processes out of each other's folders, and remove_all
        // clears anything left by an earlier run.
        dir = fs::temp_directory_path() / ("tz-search-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Left false, the search handles only the first entry, as
        // WithoutContinueOnlyTheFirstEntryIsHandled shows.
        workspace.BuilderContinue = true;
    }
    void TearDown() override { fs::remove_all(dir); }

    void Touch(const std::string& relative) {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << "x";
    }
    std::vector<std::string> Listed(bool subfolders) {
        std::vector<BuildListEntry> list;
        SearchBitmaps(workspace, dir.string(), subfolders, list);
        std::vector<std::string> names;
        for (const BuildListEntry& e : list) {
            EXPECT_TRUE(fs::exists(e.Path)) << e.Path;
            // Strips the folder and its separator, so "<dir>/m/b.jpg" compares as "m/b.jpg".
            names.push_back(e.ListedName.substr(dir.string().size() + 1));
        }
        return names;
    }

    fs::path dir;
    Workspace workspace;
};

TEST_F(PictureSearchTest, ListsTheFourExtensionsInAnyCase) {
    for (const char* name : {"A.JPG", "b.Jpeg", "c.PNG", "d.bmp", "e.gif", "f.tif", "g", "jpg"})
        Touch(name);
    // Only jpg, jpeg, png and bmp are listed, whatever their case. gif, tif, a file with no
    // extension and a file named just "jpg" are all skipped.
    EXPECT_EQ(Listed(false), (std::vector<std::string>{"a.jpg", "b.jpeg", "c.png", "d.bmp"}));
}

TEST_F(PictureSearchTest, RealPathOpensTheFileWhoseListedNameIsLowerCase) {
    Touch("Holiday.JPG");
    std::vector<BuildListEntry> list;
    SearchBitmaps(workspace, dir.string(), false, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].ListedName, dir.string() + "/holiday.jpg");
    EXPECT_EQ(list[0].Path, (dir / "Holiday.JPG").string());
}

TEST_F(PictureSearchTest, SubfoldersDepthFirstWhereTheyAreMet) {
    for (const char* name : {"a.jpg", "m/b.jpg", "m/n/c.jpg", "m/d.png", "z.jpg", "q/e.bmp"})
        Touch(name);
    EXPECT_EQ(Listed(false), (std::vector<std::string>{"a.jpg", "z.jpg"}));
    // A folder's contents appear where its name falls among the others: m/n/c.jpg comes after
    // m/d.png and before q/e.bmp and z.jpg.
    EXPECT_EQ(Listed(true), (std::vector<std::string>{"a.jpg", "m/b.jpg", "m/d.png", "m/n/c.jpg",
                                                      "q/e.bmp", "z.jpg"}));
}

TEST_F(PictureSearchTest, FolderLinksAreNotFollowed) {
    Touch("a.jpg");
    // The link points back at the folder itself, so following it would walk the same files again
    // and again.
    fs::create_directory_symlink(dir, dir / "loop");
    EXPECT_EQ(Listed(true), (std::vector<std::string>{"a.jpg"}));
}

// Clears BuilderContinue when messages run, as a Cancel pressed during the search would.
struct CancellingFrontEnd : FrontEnd {
    explicit CancellingFrontEnd(Workspace& w) : workspace(w) {}
    void PumpMessages() override { workspace.BuilderContinue = false; }
    Workspace& workspace;
};

TEST_F(PictureSearchTest, CancelStopsAfterTheCurrentFolder) {
    for (const char* name : {"a/x.jpg", "a/y.jpg", "b.jpg", "c.jpg"})
        Touch(name);
    CancellingFrontEnd frontEnd(workspace);
    workspace.Front = &frontEnd;
    const std::vector<std::string> listed = Listed(true);
    // Once PumpMessages has cleared the flag, the search stops: the files inside a/ still arrive,
    // but b.jpg and c.jpg at the top level do not.
    EXPECT_EQ(listed, (std::vector<std::string>{"a/x.jpg", "a/y.jpg"}));
}

TEST_F(PictureSearchTest, WithoutContinueOnlyTheFirstEntryIsHandled) {
    for (const char* name : {"a.jpg", "b.jpg"})
        Touch(name);
    workspace.BuilderContinue = false;
    EXPECT_EQ(Listed(false), (std::vector<std::string>{"a.jpg"}));
}

TEST_F(PictureSearchTest, MissingFolderAddsNothing) {
    std::vector<BuildListEntry> list;
    // A folder that does not exist leaves the list empty.
    SearchBitmaps(workspace, (dir / "none").string(), true, list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tz
