/*
 * Opens and reads whole files, turning each failure into a Status whose message starts with the
 * path. ReadFileBytes opens through OpenForReading, so both share its NotFound and Unreadable
 * cases.
 */
#include "imageio/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

namespace tz {
namespace {

Status Failure(ErrorKind kind, const std::string& path, const std::string& what) {
    return Status::Error(kind, path + ": " + what);
}

}  // namespace

Status OpenForReading(const std::string& path, FileHandle& file) {
    namespace fs = std::filesystem;
    file.reset();
    std::error_code ec;
    const fs::file_status status = fs::status(fs::path(path), ec);
    // Tested before ec, so a missing file is NotFound whether or not status also set ec.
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
    std::error_code ec;
    // Measured after opening; the size only sets the most that fread will try to read.
    const uintmax_t size = std::filesystem::file_size(std::filesystem::path(path), ec);
    if (ec) return Failure(ErrorKind::Unreadable, path, ec.message());
    try {
        // Sized in full before reading so that fread has room for the whole file; a size too large
        // for memory becomes OutOfMemory with bytes empty.
        bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        bytes = {};
        return Failure(ErrorKind::OutOfMemory, path, "not enough memory to read the file");
    }
    // The file may have changed size since it was measured: keep what was really read.
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) {
        bytes = {};
        return Failure(ErrorKind::Unreadable, path, "read error");
    }
    bytes.resize(got);
    return Status::Ok();
}

}  // namespace tz
