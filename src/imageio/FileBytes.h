#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

}  // namespace tz
