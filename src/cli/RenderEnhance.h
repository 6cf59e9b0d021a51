#pragma once

#include "base/Status.h"
#include "cli/ToolOptions.h"
#include "workspace/Workspace.h"

namespace tz::cli {

// render's enhancement options: --enhance, the five boxes as --[no-]anti-alias, --[no-]blend,
// --[no-]blur, --[no-]colorize, --[no-]sharpen, and --blend-strength P (the blend bar).
void AddEnhanceOptions(OptionTable& table);

// Sets the boxes and the blend bar that are given; the others keep their values.
void ApplyEnhanceOptions(OptionReader& options, Workspace& ws);

// Runs the auto enhancement on the rendered mosaic when --enhance is given; OutputPicture then
// holds the enhanced picture.
Status EnhanceIfAsked(const OptionReader& options, Workspace& ws);

}  // namespace tz::cli
