#include "imageio/FileBytes.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>

#include "imageio/PictureEnd.h"

namespace tz {
namespace {

Status Failure(ErrorKind kind, const std::string& path, const std::string& what) {
    return Status::Error(kind, path + ": " + what);
}

// Reads the first `size` bytes of an open file, or fewer when it has fewer now.
Status ReadOpenFile(std::FILE* file, uint64_t size, const std::string& path,
                    std::vector<uint8_t>& bytes) {
    try {
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        bytes = {};
        return Failure(ErrorKind::OutOfMemory, path, "not enough memory to read the file");
    }
    // The file may have changed size since it was measured: keep what was really read.
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    if (std::ferror(file)) {
        bytes = {};
        return Failure(ErrorKind::Unreadable, path, "read error");
    }
    bytes.resize(got);
    return Status::Ok();
}

Status StatOpenFile(std::FILE* file, const std::string& path, struct stat& info) {
    if (fstat(fileno(file), &info) != 0) return Failure(ErrorKind::Unreadable, path, "no size");
    if (static_cast<uint64_t>(info.st_size) > std::numeric_limits<size_t>::max())
        return Failure(ErrorKind::OutOfMemory, path, "the file is too large to read");
    return Status::Ok();
}

}  // namespace

Status OpenForReading(const std::string& path, FileHandle& file) {
    namespace fs = std::filesystem;
    file.reset();
    std::error_code ec;
    const fs::file_status status = fs::status(fs::path(path), ec);
    if (status.type() == fs::file_type::not_found) {
        return Failure(ErrorKind::NotFound, path, "no such file");
    }
    if (ec) return Failure(ErrorKind::Unreadable, path, ec.message());
    if (!fs::is_regular_file(status)) return Failure(ErrorKind::Unreadable, path, "not a file");
    file.reset(std::fopen(path.c_str(), "rb"));
    if (!file) return Failure(ErrorKind::Unreadable, path, std::strerror(errno));
    return Status::Ok();
}

Status ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    FileHandle file;
    if (Status s = OpenForReading(path, file); !s) return s;
    struct stat info {};
    if (Status s = StatOpenFile(file.get(), path, info); !s) return s;
    return ReadOpenFile(file.get(), static_cast<uint64_t>(info.st_size), path, bytes);
}

FileView::~FileView() {
    guard_.Release();
    if (mapped_) munmap(mapped_, mappedSize_);
}

Status FileView::Open(const std::string& path) {
    if (Status s = OpenForReading(path, file_); !s) return s;
    struct stat info {};
    if (Status s = StatOpenFile(file_.get(), path, info); !s) return s;
    size_ = static_cast<uint64_t>(info.st_size);
    modified_ = info.st_mtim;
    if (size_ >= kMapFromBytes) {
        if (Map(file_.get(), size_)) return Status::Ok();
        if (errno == ENOMEM) return MapPictureOnly(file_.get(), size_, path);
        std::rewind(file_.get());  // not mapped for another reason: read instead
    }
    const Status read = ReadOpenFile(file_.get(), size_, path, read_);
    bytes_ = read_;
    return read;
}

bool FileView::Intact() const {
    if (!mapped_) return true;  // the bytes read are a copy
    struct stat now {};
    return !guard_.Faulted() && fstat(fileno(file_.get()), &now) == 0 &&
           static_cast<uint64_t>(now.st_size) == size_ && now.st_mtim.tv_sec == modified_.tv_sec &&
           now.st_mtim.tv_nsec == modified_.tv_nsec;
}

// Short of address space for the whole file: the picture alone may still fit, when the file
// holds more after it.
Status FileView::MapPictureOnly(std::FILE* file, uint64_t size, const std::string& path) {
    const uint64_t end = PictureEnd(file);
    if (end > 0 && end < size && Map(file, end)) return Status::Ok();
    return Failure(ErrorKind::OutOfMemory, path, "not enough memory to map the file");
}

// Maps the first `size` bytes and guards them; false, with nothing mapped, when either fails.
bool FileView::Map(std::FILE* file, uint64_t size) {
    void* mapped = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fileno(file), 0);
    if (mapped == MAP_FAILED) return false;
    if (!guard_.Guard(mapped, static_cast<size_t>(size))) {
        munmap(mapped, static_cast<size_t>(size));
        errno = 0;
        return false;
    }
    mapped_ = mapped;
    mappedSize_ = static_cast<size_t>(size);
    bytes_ = {static_cast<const uint8_t*>(mapped), mappedSize_};
    return true;
}

}  // namespace tz
