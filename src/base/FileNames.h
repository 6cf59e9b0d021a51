#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tz {

// Names the user types for files the program makes in its own folders (projects, libraries).
// Such a name must stand as one file name on every system the program runs on.

// Why `name`, followed by an extension of `extensionBytes` bytes (".set" is 4), cannot stand as
// a file name in a folder; empty when it can. Refused: an empty name, a path separator, "..", a
// control character or one of < > : " | ? *, a device name such as "con" or "lpt1" (in any
// case), names too long for a file name, and, when no extension follows, a trailing dot or space
// (some file systems drop them). The reason is an English
// phrase like "it contains a path separator", to follow "The name 'x' cannot be used: ".
std::string FileNameProblem(std::string_view name, size_t extensionBytes);

inline bool IsPlainFileName(std::string_view name, size_t extensionBytes) {
    return FileNameProblem(name, extensionBytes).empty();
}

}  // namespace tz
