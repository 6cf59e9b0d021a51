#pragma once

#include <string>

#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// Appends one line to the Logbook as it stands: no time stamp, no prefix.
void AddLogLine(Workspace& work, const std::string& text);

// DesktopFolder + "/Tessarin Zudi Log.txt"; in the home folder when no desktop folder is named
// (in DataFolder when not even a home folder is).
std::string LogbookFile(const Workspace& work);

// Writes every Logbook line, each ended by CR LF, as UTF-8 to LogbookFile(), replacing an existing
// file whole or not at all.
Status SaveLogbook(const Workspace& work);

}  // namespace tz
