#pragma once

#include "base/IniFile.h"
#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// The tile usage limits in a section of their own, in the settings file and in project files,
// so that files written before they existed load unchanged: keys MaxUses (0: no maximum) and
// UseAll (0 or 1).
inline constexpr const char* kUsageLimitsSection = "TileUsage";

// The limits of `ini`; an absent section or key gives no limit, a MaxUses outside
// 0..kMostMaxUses its nearest end.
UsageLimits ReadUsageLimits(const IniFile& ini);
// Writes both keys; stops at the first refusal.
Status WriteUsageLimits(IniFile& ini, const UsageLimits& limits);

// A change of the limits on the Preferences page: writes them to the settings file in one file
// write, and returns true. Does nothing before the first activation has finished or while a
// project is being applied, and then returns false. A failed write loses the values without a
// message; the file stays as it was.
bool UpdateUsageLimits(Workspace& work);

}  // namespace tz
