/*
 * Checks WriteFileAtomically, TemporaryFile and TemporaryPrefix. The content reaches its target
 * whole or not at all: through links, in place for devices and FIFOs, and never into what cannot
 * be replaced. Every temporary is named with TemporaryPrefix and ends with six more characters.
 * The tests require that none is left behind after a success, a failure, or a SIGINT or SIGTERM at
 * any moment. A later write removes only the temporaries that no live writer holds locked. Each
 * test runs in its own folder, named after the process ID and cleared by the fixture.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/TemporaryFile.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// Reads every byte until end of file; on a FIFO it blocks until the writer closes.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process ID keeps parallel test processes apart, and remove_all clears what an
        // earlier run left behind.
        dir = fs::temp_directory_path() / ("tz-atomic-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // One test removes the owner's write permission on dir; it is put back first, or
        // remove_all could not delete the entries.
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
    // Exactly one entry in the folder means no temporary was left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const fs::path file = dir / "keep.txt";
    ASSERT_TRUE(WriteFileAtomically(file.string(), "precious").ok());
    // A callback that returns false marks the write as failed; the "half" it wrote must not reach
    // keep.txt.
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
    // A path that names a folder is a failed write, and so is a path whose parent folder is
    // missing, though only the first has its kind checked.
    EXPECT_EQ(WriteFileAtomically(folder.string(), "x").kind(), ErrorKind::WriteFailed);
    EXPECT_FALSE(WriteFileAtomically((dir / "missing" / "x.txt").string(), "x").ok());
    if (geteuid() != 0) {  // root writes into read-only folders anyway
        // Without write permission on the folder, no temporary can be made beside the target.
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(WriteFileAtomically((dir / "b.txt").string(), "x").ok());
    }
}

// Every name in the folder, to see that no temporary was left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The names are sorted so they can be compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// What a path names before a write: the write must keep a link a link, a device a device and a
// FIFO a FIFO, and put the content where the path leads.
struct TargetCase {
    const char* Name;
    // Makes the target in `dir` (false: this kind cannot be made here); the path to write.
    bool (*Make)(const fs::path& dir, fs::path& path);
    // Where the content shows up afterwards (empty: nowhere to read it).
    const char* ReadBack;
    fs::file_type TypeAfter;  // of the path itself, links not followed
};

const TargetCase kTargets[] = {
    {"new file",
     [](const fs::path& dir, fs::path& path) {
         path = dir / "new.jpg";
         return true;
     },
     "new.jpg", fs::file_type::regular},
    {"link to a file",
     [](const fs::path& dir, fs::path& path) {
         std::ofstream(dir / "real.jpg") << "old";
         // A relative link target is resolved against the link's own folder, so the content must
         // land in dir/real.jpg.
         fs::create_symlink("real.jpg", dir / "link.jpg");
         path = dir / "link.jpg";
         return true;
     },
     "real.jpg", fs::file_type::symlink},
    {"link to a link in another folder",
     [](const fs::path& dir, fs::path& path) {
         fs::create_directories(dir / "sub");
         std::ofstream(dir / "sub" / "real.jpg") << "old";
         fs::create_symlink(dir / "sub" / "real.jpg", dir / "sub" / "inner.jpg");
         // Two hops: a relative outer link to an absolute inner one, so the content ends up in
         // sub/real.jpg.
         fs::create_symlink("sub/inner.jpg", dir / "outer.jpg");
         path = dir / "outer.jpg";
         return true;
     },
     "sub/real.jpg", fs::file_type::symlink},
    {"link that leads nowhere yet",
     [](const fs::path& dir, fs::path& path) {
         // The write must create made.jpg through the link and leave the link itself in place.
         fs::create_symlink("made.jpg", dir / "dangling.jpg");
         path = dir / "dangling.jpg";
         return true;
     },
     "made.jpg", fs::file_type::symlink},
    {"device node",
     [](const fs::path& dir, fs::path& path) {
         path = dir / "null";  // the system's null device, made here so nothing real is at risk
         // Without the right to make device nodes, mknod fails and this case is skipped.
         return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
     },
     "", fs::file_type::character},
};

TEST_F(AtomicFileTest, WritesWhereThePathLeadsAndKeepsWhatItNames) {
    for (const TargetCase& c : kTargets) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own folder, named after it, so the temporaries check below sees only
        // that case's files.
        const fs::path folder = dir / c.Name;
        fs::create_directories(folder);
        fs::path path;
        if (!c.Make(folder, path)) continue;  // no device nodes without the right to make them
        ASSERT_TRUE(WriteFileAtomically(path.string(), "mosaic").ok());
        EXPECT_EQ(fs::symlink_status(path).type(), c.TypeAfter);
        if (*c.ReadBack) {
            EXPECT_EQ(ReadAll(folder / c.ReadBack), "mosaic");
        }
        // Temporaries carry ".tmp-" in their names, so any path containing it means one was left
        // behind.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(AtomicFileTest, AFifoGetsTheContentAndStaysAFifo) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO opened for writing blocks until a reader opens it, so the reader must already be
    // running on another thread.
    auto reader = std::async(std::launch::async, [&] { return ReadAll(fifo); });
    ASSERT_TRUE(WriteFileAtomically(fifo.string(), "through the pipe").ok());
    EXPECT_EQ(reader.get(), "through the pipe");
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"pipe"});
}

TEST_F(AtomicFileTest, AFullDeviceIsAFailedWrite) {
    const fs::path full = dir / "full";
    // The node is made here, and the test is skipped when mknod is not permitted.
    if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "no mknod";
    const Status s = WriteFileAtomically(full.string(), std::string(100000, 'x'));
    EXPECT_EQ(s.kind(), ErrorKind::WriteFailed);
    EXPECT_NE(s.message().find("No space left on device"), std::string::npos) << s.message();
    // The failed write must leave the node a character device, not a regular file put in its
    // place.
    EXPECT_EQ(fs::symlink_status(full).type(), fs::file_type::character);
}

// A read-only file is refused even when reached through a link, and a socket is refused as neither
// a file, a device nor a FIFO; the messages must name the reason.
TEST_F(AtomicFileTest, RefusesWhatCannotBeReplaced) {
    std::ofstream(dir / "locked.jpg") << "keep me";
    fs::permissions(dir / "locked.jpg",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("locked.jpg", dir / "to-locked.jpg");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir / "socket").string();
    // Copying at most the field size minus one keeps the final zero that the zero-initialised
    // address supplies.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // bind creates the socket's entry in dir, which the refusal case needs.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::pair<const char*, const char*> refused[] = {
        {"locked.jpg", "read-only"},
        {"to-locked.jpg", "read-only"},
        {"socket", "not a file, a device or a FIFO"},
    };
    for (const auto& [name, reason] : refused) {
        const Status s = WriteFileAtomically((dir / name).string(), "new");
        EXPECT_EQ(s.kind(), ErrorKind::WriteFailed) << name;
        EXPECT_NE(s.message().find(reason), std::string::npos) << s.message();
    }
    close(sock);
    EXPECT_EQ(ReadAll(dir / "locked.jpg"), "keep me");
    EXPECT_EQ(fs::symlink_status(dir / "socket").type(), fs::file_type::socket);
    // Nothing was replaced and no temporary remains: the link and the socket entry are still
    // there.
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"locked.jpg", "socket", "to-locked.jpg"}));
}

TEST_F(AtomicFileTest, NamesUpToTheLimitGetTemporariesThatFit) {
    // The names reach 255 bytes, the name limit on common Linux file systems, so the temporary's
    // name must be shortened to fit.
    for (const size_t length : {200, 241, 244, 245, 251, 255}) {
        const std::string name = std::string(length - 4, 'n') + ".jpg";
        ASSERT_TRUE(WriteFileAtomically((dir / name).string(), "long").ok()) << length;
        EXPECT_EQ(ReadAll(dir / name), "long");
        fs::remove(dir / name);
    }
    // A name of two-byte characters is cut between characters, never inside one.
    std::string wide = "a";  // 255 bytes in all: the cut falls inside a character
    // "a" plus 125 two-byte characters plus ".jpg" is 255 bytes. The check below leaves at most
    // 249 bytes for the prefix, so the kept part of the name can be at most 244 bytes. With "a"
    // first, a cut at 244 falls halfway through a character, so the prefix ends on a whole one.
    for (int i = 0; i < 125; ++i)
        wide += "\xc3\xa9";  // e acute
    const std::string prefix = TemporaryPrefix((dir / (wide + ".jpg")).string());
    const std::string name = fs::path(prefix).filename().string();
    // Six more characters are appended to the prefix to make a temporary's name.
    EXPECT_LE(name.size() + 6, 255u);
    EXPECT_EQ(name.substr(name.size() - 7), "\xc3\xa9.tmp-");
    // TemporaryPrefix only computes a name; it creates nothing.
    EXPECT_TRUE(Names(dir).empty());
}

TEST_F(AtomicFileTest, TheNextWriteRemovesTemporariesOfDeadWritersOnly) {
    const fs::path file = dir / "photo.jpg";
    const std::string prefix = TemporaryPrefix(file.string());
    // "dead01" and "alive1" have the six-character tail of a temporary; the third name has the
    // prefix but a longer tail and is not one.
    std::ofstream(prefix + "dead01") << "left by a killed writer";
    std::ofstream(prefix + "alive1") << "being written";
    std::ofstream(dir / "photo.jpg.tmp-other-file") << "not a temporary of ours";
    const int busy = open((prefix + "alive1").c_str(), O_RDONLY);
    // A lock held on its own open file description stands for a live writer, whose temporary the
    // next write must keep.
    ASSERT_EQ(flock(busy, LOCK_EX), 0);
    ASSERT_TRUE(WriteFileAtomically(file.string(), "new").ok());
    close(busy);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"photo.jpg", "photo.jpg.tmp-alive1",
                                                    "photo.jpg.tmp-other-file"}));
}

// A write ended by a signal, in a child process: it dies of the signal, and its temporary with it.
TEST_F(AtomicFileTest, ASignalDuringTheWriteRemovesTheTemporary) {
    const fs::path file = dir / "mosaic.jpg";
    std::ofstream(file) << "the old mosaic";
    for (const int signal : {SIGINT, SIGTERM}) {
        // The child writes part of the content, flushes it so the temporary really holds data, and
        // raises the signal. It reaches _exit(0) only if the signal failed to end it, which the
        // parent's WIFSIGNALED check would catch.
        const pid_t child = fork();
        if (child == 0) {
            WriteFileAtomically(file.string(), [&](std::FILE* f) {
                std::fputs("half a mosaic", f);
                std::fflush(f);
                raise(signal);
                return true;
            });
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(Names(dir), std::vector<std::string>{"mosaic.jpg"}) << signal;
        EXPECT_EQ(ReadAll(file), "the old mosaic");
    }
}

// A signal may come at any moment of a temporary's life, its creation too: the process dies of it
// and leaves no temporary behind. Children that make and drop temporaries without pause are
// ended after different short times.
TEST_F(AtomicFileTest, ASignalAtAnyMomentLeavesNoTemporary) {
    const std::string target = (dir / "poster.png").string();
    // Each round waits 37 microseconds longer, from 200 up to 2383, so the signal lands at varying
    // points of the create-and-drop loop.
    for (int round = 0; round < 60; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;) {
                // Each iteration creates a temporary and drops it when the scope ends; the loop
                // never ends on its own, so only SIGTERM stops the child.
                TemporaryFile temporary;
                (void)temporary.Create(target);
            }
        }
        usleep(static_cast<useconds_t>(200 + 37 * round));
        ASSERT_EQ(kill(child, SIGTERM), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << round;
        ASSERT_EQ(Names(dir), std::vector<std::string>{}) << "round " << round;
    }
}

}  // namespace
}  // namespace tz
