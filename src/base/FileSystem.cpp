/*
 * Three helpers over std::filesystem and POSIX stat. They report failure only through their
 * results (0 or false) or not at all, never by exception, since every filesystem call here passes
 * an error_code.
 */
#include "base/FileSystem.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace tz {

namespace fs = std::filesystem;

int64_t FileSizeOf(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return 0;
    const uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void ForceFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> missing;
    for (fs::path p = fs::path(folder).lexically_normal(); !p.empty() && !fs::exists(p, ec);
         p = p.parent_path()) {
        missing.push_back(p);
        // At the root, parent_path() returns the same path, so the break stops an endless loop
        // when even the root does not exist.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        fs::create_directory(*it, ec);
}

}  // namespace tz
