#pragma once

#include <string>

#include "app/Status.h"

namespace tz {

// Whether a typed library name can stand as a file name in the LibrariesFolder. Refused, with
// InvalidArgument and a message that says why: an empty name, a path separator, "..", a control
// character or one of < > : " | ? * (not allowed in file names on every system the program
// runs on), a trailing dot or space, and names too long for a file name.
Status CheckLibraryName(const std::string& name);

}  // namespace tz
