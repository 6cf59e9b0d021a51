#include "base/AtomicFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/TemporaryFile.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

Status Failure(const std::string& path, const std::string& what, int error) {
    return Status::Error(
        ErrorKind::WriteFailed,
        path + ": " + what + (error ? std::string(": ") + std::strerror(error) : ""));
}

// What a write to a path reaches, symbolic links followed.
enum class TargetKind { File, Stream, Folder, Other };

struct Target {
    TargetKind Kind = TargetKind::File;
    std::string Path;  // the file that is replaced: the end of the chain of links
    bool Exists = false;
    mode_t Mode = 0;
};

// The end of a chain of links that leads nowhere yet: the file a write creates there.
Status DanglingLinkEnd(const std::string& path, std::string& end) {
    end = path;
    for (int links = 0; links < 40; ++links) {
        struct stat info {};
        if (lstat(end.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return Status::Ok();
        char text[PATH_MAX];
        const ssize_t length = readlink(end.c_str(), text, sizeof text - 1);
        if (length < 0) return Failure(path, "cannot follow the link", errno);
        const fs::path next(std::string(text, static_cast<size_t>(length)));
        end = next.is_absolute() ? next.string() : (fs::path(end).parent_path() / next).string();
    }
    return Failure(path, "cannot follow the link", ELOOP);
}

Status FindTarget(const std::string& path, Target& target) {
    target.Path = path;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ELOOP) return Failure(path, "cannot follow the link", errno);
        return DanglingLinkEnd(path, target.Path);
    }
    target.Exists = true;
    target.Mode = info.st_mode;
    if (S_ISDIR(info.st_mode)) {
        target.Kind = TargetKind::Folder;
    } else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISFIFO(info.st_mode)) {
        target.Kind = TargetKind::Stream;  // written through the given name, links and all
    } else if (!S_ISREG(info.st_mode)) {
        target.Kind = TargetKind::Other;
    } else if (char* real = realpath(path.c_str(), nullptr)) {
        target.Path = real;
        std::free(real);
    }
    return Status::Ok();
}

// A file the user may not write to is not replaced, as a file manager would not: neither one
// without any write permission (which the superuser could otherwise replace) nor one the
// present user may not write.
Status CheckReplaceable(const std::string& path, const Target& target) {
    if (!target.Exists) return Status::Ok();
    if ((target.Mode & 0222) == 0) return Failure(path, "the file is read-only", 0);
    if (access(target.Path.c_str(), W_OK) != 0)
        return Failure(path, "the file is read-only", errno);
    return Status::Ok();
}

// Runs `write` on `fd`, then flushes and closes; `error` gets the system's reason of a failure.
bool WriteThrough(int fd, const std::function<bool(std::FILE* file)>& write, bool sync,
                  int& error) {
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        error = errno;
        close(fd);
        return false;
    }
    bool written = false;
    try {
        written = write(file);
    } catch (...) {
        written = false;
    }
    if (!written) error = errno;
    if (written && std::fflush(file) != 0) written = false, error = errno;
    if (written && sync && fsync(fileno(file)) != 0) written = false, error = errno;
    if (std::fclose(file) != 0 && written) written = false, error = errno;
    return written;
}

// A device or FIFO gets the content directly: it cannot be replaced, and renaming over it would
// put a plain file in its place.
Status WriteStream(const std::string& path, const std::function<bool(std::FILE* file)>& write) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Failure(path, "cannot open the file", errno);
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISREG(info.st_mode)) {  // replaced meanwhile: no truncation
        close(fd);
        return Failure(path, "the file changed while it was opened", 0);
    }
    int error = 0;
    if (!WriteThrough(fd, write, false, error)) return Failure(path, "writing failed", error);
    return Status::Ok();
}

// New files get the usual permissions (mkstemp makes them owner-only); a replaced file keeps its
// own.
void SetPermissions(const std::string& temporary, const Target& target) {
    if (target.Exists) {
        chmod(temporary.c_str(), target.Mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        chmod(temporary.c_str(), 0666 & ~mask);
    }
}

Status WriteReplacing(const std::string& path, const Target& target,
                      const std::function<bool(std::FILE* file)>& write) {
    TemporaryFile temporary;
    if (Status created = temporary.Create(target.Path); !created)
        return Failure(path, "cannot create a file there: " + created.message(), 0);
    const int fd = temporary.OpenForWriting();
    if (fd < 0) return Failure(path, "cannot open the file", errno);
    int error = 0;
    if (!WriteThrough(fd, write, true, error)) return Failure(path, "writing failed", error);
    SetPermissions(temporary.Name(), target);
    if (!temporary.RenameOver(target.Path)) return Failure(path, "cannot replace the file", errno);
    return Status::Ok();
}

}  // namespace

Status WriteFileAtomically(const std::string& path,
                           const std::function<bool(std::FILE* file)>& write) {
    Target target;
    if (Status found = FindTarget(path, target); !found) return found;
    switch (target.Kind) {
        case TargetKind::Folder:
            return Failure(path, "is a folder", 0);
        case TargetKind::Other:
            return Failure(path, "is not a file, a device or a FIFO", 0);
        case TargetKind::Stream:
            return WriteStream(path, write);
        case TargetKind::File:
            break;
    }
    if (Status replaceable = CheckReplaceable(path, target); !replaceable) return replaceable;
    return WriteReplacing(path, target, write);
}

Status WriteFileAtomically(const std::string& path, std::string_view content) {
    return WriteFileAtomically(path, [content](std::FILE* file) {
        return std::fwrite(content.data(), 1, content.size(), file) == content.size();
    });
}

}  // namespace tz
