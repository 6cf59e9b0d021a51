#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workspace/Workspace.h"

namespace tz {

// The four Logbook lines that close an enhancement run: the heading, the enhancers chosen in
// the preferences (untranslated markers " Anti-alias", " (Blurred)", " Blend", " Colorize",
// " Sharpen" in that order after interface text 230 and ":"), the amount of enhancement with
// " %", and the time taken as "%4.1f s" of elapsedMilliseconds / 1000.
std::vector<std::string> EnhancementSummary(const Preferences& prefs, int amount,
                                            int64_t elapsedMilliseconds);

}  // namespace tz
