/*
 * Reads and writes the TileUsage section of any IniFile. It also stores the Preferences page's
 * limits in the settings file once the program is active and no project is being applied.
 */
#include "workspace/UsageLimitsFile.h"

#include <algorithm>

namespace tz {

UsageLimits ReadUsageLimits(const IniFile& ini) {
    UsageLimits limits;
    // MaxUses is clamped into 0..1000000, so -5 reads as 0 (no maximum) and 2000000 reads as
    // 1000000.
    limits.MaxUses = std::clamp(ini.ReadInteger(kUsageLimitsSection, "MaxUses", 0), 0,
                                UsageLimits::kMostMaxUses);
    limits.UseAll = ini.ReadBool(kUsageLimitsSection, "UseAll", false);
    return limits;
}

Status WriteUsageLimits(IniFile& ini, const UsageLimits& limits) {
    if (Status s = ini.WriteInteger(kUsageLimitsSection, "MaxUses", limits.MaxUses); !s) return s;
    return ini.WriteBool(kUsageLimitsSection, "UseAll", limits.UseAll);
}

bool UpdateUsageLimits(Workspace& work) {
    if (!work.Activated || work.ProjectLoading) return false;
    EditIniFile(work.SettingsFile(),
                [&work](IniFile& ini) { return WriteUsageLimits(ini, work.Prefs.Limits); });
    return true;
}

}  // namespace tz
