#include "enhance/FileBackedPicture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace tz {
namespace {

Status FileError(const std::string& what, const std::string& path, int error) {
    return Status::Error(ErrorKind::WriteFailed, what + " " + path + ": " + std::strerror(error));
}

std::string TemporaryFolder(const std::string& folder) {
    if (!folder.empty()) return folder;
    std::error_code ignored;
    const std::filesystem::path system = std::filesystem::temp_directory_path(ignored);
    return system.empty() ? std::string("/tmp") : system.string();
}

// Creates a new file in `folder` and removes its name straight away; the open descriptor keeps
// the file alive until it is closed and the mapping ended.
Status CreateNamelessFile(const std::string& folder, int& descriptor) {
    std::string pattern = folder + "/tz-work-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return FileError("cannot create a work file in", folder, errno);
    if (unlink(name.data()) != 0) {
        const int error = errno;
        close(descriptor);
        return FileError("cannot remove the work file", name.data(), error);
    }
    return Status::Ok();
}

Status MapFile(int descriptor, size_t bytes, const std::string& folder, uint8_t*& pixels) {
    // Reserving the blocks now turns a full disk into an error instead of a bus fault later.
    const int reserved = posix_fallocate(descriptor, 0, static_cast<off_t>(bytes));
    if (reserved != 0) return FileError("no room for a work file in", folder, reserved);
    void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    if (mapping == MAP_FAILED) {
        // No room in the address space is a memory limit, not a problem of the file.
        if (errno == ENOMEM)
            return Status::Error(ErrorKind::OutOfMemory, "no memory to map a work file");
        return FileError("cannot map a work file in", folder, errno);
    }
    pixels = static_cast<uint8_t*>(mapping);
    return Status::Ok();
}

}  // namespace

Status MakeFileBackedPicture(int width, int height, PixelFormat format, Picture& picture,
                             const std::string& folder) {
    if (width <= 0 || height <= 0)
        return Status::Error(ErrorKind::InvalidArgument, "a work file needs a picture size");
    const size_t bytes =
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(format);
    if (bytes > static_cast<size_t>(std::numeric_limits<off_t>::max()))
        return Status::Error(ErrorKind::TooLarge, "picture too large for a work file");
    const std::string where = TemporaryFolder(folder);
    int descriptor = -1;
    if (Status created = CreateNamelessFile(where, descriptor); !created) return created;
    uint8_t* pixels = nullptr;
    const Status mapped = MapFile(descriptor, bytes, where, pixels);
    close(descriptor);  // the mapping keeps the file alive by itself
    if (!mapped) return mapped;
    picture = Picture::Adopt(width, height, format, pixels,
                             [bytes](uint8_t* mapping) { munmap(mapping, bytes); });
    return Status::Ok();
}

}  // namespace tz
