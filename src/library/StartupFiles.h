#pragma once

#include <string>

#include "base/Status.h"
#include "engine/LoadPicture.h"
#include "engine/TileAnalysis.h"
#include "workspace/Workspace.h"

namespace tz {

// The files of the first activation, each with a fall-back, so that a start never ends in an
// empty workspace because a remembered file went missing or bad. Neither touches the settings:
// they keep naming the last files the user loaded.

// The source picture SourceFile; when it cannot be loaded, the built-in picture instead
// (UseBuiltInPicture), and `message` says so with the reason. `message` stays empty otherwise.
PictureLoadOutcome LoadStartupPicture(Workspace& ws, const PictureLoadOptions& options,
                                      std::string& message);

// The library LibraryBase + ".tlc"; when it cannot be loaded, the default library in
// LibrariesFolder, else the library shipped with the program. When one of those loads, `message`
// holds the loader's reason for the first and the text that says the default is used; when none
// does, the loader's reason alone and the failure is returned (LibraryBase as it was). The
// loader's message boxes are not shown themselves: the caller shows `message` once.
Status LoadStartupLibrary(Workspace& ws, const AnalysisHooks& hooks, std::string& message);

}  // namespace tz
