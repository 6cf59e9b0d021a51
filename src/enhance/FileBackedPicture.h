#pragma once

#include <string>

#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// Makes `picture` a width x height picture whose pixels live in a memory-mapped temporary file
// instead of the heap, for working copies too large to keep in memory. The file is created in
// `folder` (the system's temporary folder when empty) and removed from the folder at once, so
// nothing is left behind whatever happens later; its space is reserved on disk up front, so a
// full disk gives an error here instead of a fault while the pixels are written. The mapping
// ends when the picture lets its pixels go. On failure `picture` is unchanged and the Status
// says why (WriteFailed for file and disk problems, TooLarge for sizes that cannot be mapped,
// OutOfMemory when the address space has no room for the mapping).
Status MakeFileBackedPicture(int width, int height, PixelFormat format, Picture& picture,
                             const std::string& folder = {});

}  // namespace tz
