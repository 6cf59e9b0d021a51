#pragma once

#include <QString>
#include <string>

#include "help/AboutWindow.h"

namespace tz {

// The help document a menu item opens: the file beside the program. Compiled help exists only
// where a viewer for it does; without it the same guide opens as HTML
// ("Tessarin Zudi Help.html").
QString HelpFileToOpen(const std::string& programFolder, HelpDocument document);

}  // namespace tz
