#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/MappingGuard.h"
#include "base/Status.h"

namespace tz {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for reading. NotFound for a missing file, Unreadable for one that cannot be opened
// (a folder, no permission).
Status OpenForReading(const std::string& path, FileHandle& file);

// Reads a whole file into `bytes`. Failures as OpenForReading, Unreadable for a read error and
// OutOfMemory when the content does not fit in memory.
Status ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

// A picture file's bytes for its decoders, without a second copy of a large file in memory: a
// file under kMapFromBytes is read, a larger one mapped read-only, so that its pages are read
// as a decoder touches them and the system may drop them again: padding after the picture
// takes no memory. When the address space is too short for the whole file, only the bytes up to
// the picture's end (PictureEnd: JPEG, PNG, WebP) are mapped. A file that shrinks while it is
// mapped does not end the process (MappingGuard): the pages past its new end read as zeros, and
// Intact() turns false, as it does when the mapped file is written to while it is read.
class FileView {
  public:
    static constexpr uint64_t kMapFromBytes = uint64_t{1} << 20;

    FileView() = default;
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    // Failures as ReadFileBytes; OutOfMemory also when the file cannot be mapped for want of
    // address space. Call once.
    Status Open(const std::string& path);
    std::span<const uint8_t> Bytes() const { return bytes_; }
    // False when the mapped file shrank or was written to (its size or modification time
    // changed) since it was opened, so that the bytes read may not all be the file's.
    bool Intact() const;

  private:
    bool Map(std::FILE* file, uint64_t size);
    Status MapPictureOnly(std::FILE* file, uint64_t size, const std::string& path);

    std::vector<uint8_t> read_;
    FileHandle file_;
    struct timespec modified_ {};
    uint64_t size_ = 0;
    void* mapped_ = nullptr;
    size_t mappedSize_ = 0;
    MappingGuard guard_;
    std::span<const uint8_t> bytes_;
};

}  // namespace tz
