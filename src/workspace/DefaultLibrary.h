#pragma once

#include <string>

#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// The library that ships with the program, made at build time and installed beside the
// languages: ProgramFolder + "/Food 1250.tlc".
std::string DefaultLibraryTemplate(const std::string& programFolder);

// First start: when LibrariesFolder holds nothing named "Food 1250.tlc", copies the shipped
// library there, so that the default LibraryFile names a library. Anything of that name that is
// already there (the user's own file, a link, a folder) is left untouched. Returns NotFound when
// the program has no library to ship, and the read or write failure otherwise; the copy is
// written whole or not at all.
Status CopyDefaultLibrary(const Workspace& work);

}  // namespace tz
