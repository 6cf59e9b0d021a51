#pragma once

#include <string>

#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz::cli {

// render --project FILE.set: takes the source picture, the library and the settings of a project
// file as the window's "Load project" does, loading both files. Returns the first failure; the
// user has been told about it on stderr.
Status LoadRenderProject(Workspace& ws, const std::string& projectFile);

}  // namespace tz::cli
