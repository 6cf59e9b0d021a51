/*
 * Writes a file by filling a fresh temporary file in the same folder and renaming it over the
 * target, so the path holds either the old content or the complete new one. The caller's callback
 * writes through the open FILE. A false return or an exception from it discards the temporary.
 * Data is flushed and synced before the rename. Permissions are copied from the file being
 * replaced, or come from the umask for a new file. Each failure removes the temporary and returns
 * a WriteFailed status naming the path, the step and, when known, the system error.
 */
#include "app/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tz {
namespace {

// An error of 0 leaves out the strerror part, as for the folder check.
Status Failure(const std::string& path, const char* what, int error) {
    return Status::Error(
        ErrorKind::WriteFailed,
        path + ": " + what + (error ? std::string(": ") + std::strerror(error) : ""));
}

}  // namespace

Status WriteFileAtomically(const std::string& path,
                           const std::function<bool(std::FILE* file)>& write) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Refused before anything is written, because the rename would only fail at the very end.
    if (fs::is_directory(fs::path(path), ec)) return Failure(path, "is a folder", 0);

    // mkstemp gives a fresh name in the target's folder, so the rename stays on one file system.
    std::string tempName = path + ".tmp-XXXXXX";
    // mkstemp replaces the six X characters in place and creates the file exclusively, so two
    // writers never share a temporary.
    const int fd = mkstemp(tempName.data());
    if (fd < 0) return Failure(path, "cannot create a file there", errno);
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        close(fd);
        unlink(tempName.c_str());
        return Failure(path, "cannot open the file", error);
    }

    bool written = false;
    int error = 0;
    try {
        written = write(file);
    } catch (...) {
        written = false;
    }
    // Flush then fsync, so the bytes are on disk before the rename makes them visible under the
    // real name.
    if (written && std::fflush(file) != 0) written = false, error = errno;
    if (written && fsync(fileno(file)) != 0) written = false, error = errno;
    // fclose runs even after a failure so the descriptor is closed; its error counts only when
    // nothing failed earlier.
    if (std::fclose(file) != 0 && written) written = false, error = errno;
    if (!written) {
        if (!error) error = errno;
        unlink(tempName.c_str());
        return Failure(path, "writing failed", error);
    }

    // New files get the usual permissions (mkstemp makes them owner-only); a replaced file keeps
    // its own.
    struct stat old {};
    if (stat(path.c_str(), &old) == 0) {
        chmod(tempName.c_str(), old.st_mode & 07777);
    } else {
        // The umask can only be read by setting it, so it is set to 0 and restored at once; with
        // 022 the new file gets 0666 & ~022 = 0644.
        const mode_t mask = umask(0);
        umask(mask);
        chmod(tempName.c_str(), 0666 & ~mask);
    }
    if (std::rename(tempName.c_str(), path.c_str()) != 0) {
        error = errno;
        unlink(tempName.c_str());
        return Failure(path, "cannot replace the file", error);
    }
    return Status::Ok();
}

// Succeeds only when every byte of content is written.
Status WriteFileAtomically(const std::string& path, std::string_view content) {
    return WriteFileAtomically(path, [content](std::FILE* file) {
        return std::fwrite(content.data(), 1, content.size(), file) == content.size();
    });
}

}  // namespace tz
