#pragma once

#include <string>

#include "base/Status.h"

namespace tz {

// Whether a typed library name can stand as a file name in the LibrariesFolder (the rules of
// FileNameProblem, with ".tlc" following); refused with InvalidArgument and a message that says
// why.
Status CheckLibraryName(const std::string& name);

}  // namespace tz
