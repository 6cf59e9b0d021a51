#pragma once

#include <cstdint>
#include <string>

namespace tz {

// The byte size of a file; 0 when it does not exist or is not a file.
int64_t FileSizeOf(const std::string& path);

// Whether both paths name one existing file (the same device and inode, links followed), under
// whatever names.
bool SameFile(const std::string& a, const std::string& b);

// Creates the folder and every missing parent, outermost first. Nothing happens when it exists;
// failures are not reported (a folder that could not be made shows up as a failed write later).
void ForceFolder(const std::string& folder);

}  // namespace tz
