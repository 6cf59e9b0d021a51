#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "base/Status.h"

namespace tz {

// Writes a file whole or not at all: the content goes to a temporary file beside the target
// (see TemporaryFile), is flushed to disk, and is then renamed over the target in one step. On
// any failure the temporary file is removed and an existing file of that name is left exactly
// as it was.
//
// What the path names decides the way: a symbolic link is followed and its target replaced
// (created, when the link leads nowhere yet); a device or FIFO is written directly, with
// nothing renamed; a folder or any other kind of file is refused, and so is an existing file
// that is read-only (no write permission at all, or none for the present user). Every failure
// is WriteFailed, with the path and the reason.
//
// `write` receives the open file and returns false (or throws) when it could not produce the
// content; the returned Status then names the failure.
Status WriteFileAtomically(const std::string& path,
                           const std::function<bool(std::FILE* file)>& write);

// The common case: the whole content is in memory.
Status WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace tz
