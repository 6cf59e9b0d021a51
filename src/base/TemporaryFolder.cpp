/*
 * Creates a folder with mkdtemp and removes it recursively on destruction, errors ignored.
 */
#include "base/TemporaryFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace tz {

TemporaryFolder::TemporaryFolder(std::string pattern) {
    // mkdtemp fills in the pattern in place.
    if (mkdtemp(pattern.data())) path_ = std::move(pattern);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace tz
