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
// (UseBuiltInPicture), its result telling the user so with the reason.
PictureLoadOutcome LoadStartupPicture(Workspace& ws, const PictureLoadOptions& options);

// The library LibraryBase + ".tlc"; when it cannot be loaded, the default library in
// LibrariesFolder, else the library shipped with the program. When one of those loads, the
// result is Ok with one warning: the loader's reason for the first and the text that says the
// default is used; when none does, the first failure with the loader's reason alone (LibraryBase
// as it was). The fall-backs' own reasons are not told.
Status LoadStartupLibrary(Workspace& ws, const AnalysisHooks& hooks);

}  // namespace tz
