#include "base/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>

namespace tz {
namespace {

constexpr size_t kNameLimit = 255;  // bytes of one name on the usual file systems
constexpr char kMarker[] = ".tmp-";
constexpr size_t kRandomLength = 6;  // mkstemp's XXXXXX
constexpr int kCreateTries = 4;

// The temporaries being written, for the signal handler: plain memory that it may read.
struct PendingName {
    std::atomic<bool> Taken{false};
    std::atomic<bool> Ready{false};
    char Path[PATH_MAX];
};
constexpr int kPendingSlots = 16;
PendingName gPending[kPendingSlots];

extern "C" void RemovePendingAndDie(int signal) {
    for (PendingName& pending : gPending)
        if (pending.Ready.load()) unlink(pending.Path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);  // delivered once the handler returns: the process ends as it would have
}

// Only signals still at their default, which ends the process, get the handler: a program's
// own handling is left alone.
void InstallSignalCleanup() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction present {};
            if (sigaction(signal, nullptr, &present) != 0) continue;
            if ((present.sa_flags & SA_SIGINFO) || present.sa_handler != SIG_DFL) continue;
            struct sigaction cleanup {};
            cleanup.sa_handler = RemovePendingAndDie;
            sigemptyset(&cleanup.sa_mask);
            sigaction(signal, &cleanup, nullptr);
        }
    });
}

// A name that does not fit (more writes at once than slots) is left to the next write's cleanup.
int AddPending(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    InstallSignalCleanup();
    for (int i = 0; i < kPendingSlots; ++i) {
        bool free = false;
        if (!gPending[i].Taken.compare_exchange_strong(free, true)) continue;
        std::memcpy(gPending[i].Path, path.c_str(), path.size() + 1);
        gPending[i].Ready.store(true);
        return i;
    }
    return -1;
}

void RemovePending(int slot) {
    if (slot < 0) return;
    gPending[slot].Ready.store(false);
    gPending[slot].Taken.store(false);
}

std::string FolderPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Removes `path` when it is a temporary nobody holds: its writer has died.
void RemoveIfAbandoned(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
        unlink(path.c_str());
    close(fd);
}

void RemoveAbandoned(const std::string& prefix) {
    const std::string folder = FolderPart(prefix);
    const std::string start = prefix.substr(folder.size());
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() == start.size() + kRandomLength &&
            name.compare(0, start.size(), start) == 0)
            RemoveIfAbandoned(folder + name);
    }
    closedir(dir);
}

// Whether `fd` is still the file called `path`: another writer's cleanup may have taken the name
// between its creation and the lock.
bool StillNamed(int fd, const std::string& path) {
    struct stat opened {
    }, named{};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// `prefix` and six random letters or digits, as mkstemp would choose them.
std::string RandomName(const std::string& prefix) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string name = prefix;
    for (size_t i = 0; i < kRandomLength; ++i)
        name += kLetters[pick(random)];
    return name;
}

}  // namespace

std::string TemporaryPrefix(const std::string& target) {
    const std::string folder = FolderPart(target);
    std::string name = target.substr(folder.size());
    const size_t room = kNameLimit - (sizeof kMarker - 1) - kRandomLength;
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a UTF-8 character
        name.resize(cut);
    }
    return folder + name + kMarker;
}

TemporaryFile::~TemporaryFile() {
    Discard();
}

Status TemporaryFile::Create(const std::string& target) {
    Discard();
    const std::string prefix = TemporaryPrefix(target);
    RemoveAbandoned(prefix);
    for (int attempt = 0; attempt < kCreateTries; ++attempt) {
        const std::string name = RandomName(prefix);
        // Named for the signal cleanup before the file exists, so that no signal finds a file
        // it does not know of.
        const int slot = AddPending(name);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            RemovePending(slot);
            if (errno == EEXIST) continue;
            return Status::Error(ErrorKind::WriteFailed, std::strerror(errno));
        }
        // Without locks (a file system that has none) the file is used all the same: only the
        // cleanup of temporaries left by killed writers is lost there.
        if (flock(fd, LOCK_EX) != 0 || StillNamed(fd, name)) {
            name_ = name;
            lock_ = fd;
            slot_ = slot;
            return Status::Ok();
        }
        RemovePending(slot);
        close(fd);
    }
    return Status::Error(ErrorKind::WriteFailed, "the temporary file was taken away");
}

int TemporaryFile::OpenForWriting() const {
    return fcntl(lock_, F_DUPFD_CLOEXEC, 0);
}

bool TemporaryFile::RenameOver(const std::string& target) {
    if (std::rename(name_.c_str(), target.c_str()) != 0) return false;
    // Removed from the list only now: a signal in between finds the name gone, harmlessly.
    RemovePending(slot_);
    slot_ = -1;
    name_.clear();
    close(lock_);
    lock_ = -1;
    return true;
}

void TemporaryFile::Discard() {
    if (!name_.empty()) {
        unlink(name_.c_str());
        RemovePending(slot_);
        name_.clear();
    }
    slot_ = -1;
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
}

}  // namespace tz
