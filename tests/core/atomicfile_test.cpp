#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AtomicFile.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tz-atomic-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, ReplacesTheOldContentWhole) {
    const fs::path file = dir / "a.txt";
    ASSERT_TRUE(WriteFileAtomically(file.string(), "old content").ok());
    ASSERT_TRUE(WriteFileAtomically(file.string(), "new").ok());
    EXPECT_EQ(ReadAll(file), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const fs::path file = dir / "keep.txt";
    ASSERT_TRUE(WriteFileAtomically(file.string(), "precious").ok());
    const Status s = WriteFileAtomically(file.string(), [](std::FILE* f) {
        std::fputs("half", f);
        return false;
    });
    EXPECT_EQ(s.kind(), ErrorKind::WriteFailed);
    EXPECT_EQ(ReadAll(file), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, FoldersThatCannotBeWrittenAreReported) {
    const fs::path folder = dir / "folder";
    fs::create_directories(folder);
    EXPECT_EQ(WriteFileAtomically(folder.string(), "x").kind(), ErrorKind::WriteFailed);
    EXPECT_FALSE(WriteFileAtomically((dir / "missing" / "x.txt").string(), "x").ok());
    if (geteuid() != 0) {  // root writes into read-only folders anyway
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(WriteFileAtomically((dir / "b.txt").string(), "x").ok());
    }
}

}  // namespace
}  // namespace tz
