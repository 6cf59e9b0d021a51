/*
 * Moves the Preferences boxes between Workspace::Prefs and the settings file through the
 * BooleanSettings table of keys and member pointers. It also keeps MaxSize in step with the
 * Override box and the maximum-size field.
 */
#include "workspace/Preferences.h"

#include <algorithm>

#include "base/IniFile.h"
#include "workspace/Settings.h"
#include "workspace/UsageLimitsFile.h"

namespace tz {

int ClampMaxSize(int value) {
    return std::clamp(value, kMaxSizeLow, kMaxSizeHigh);
}

void ReadPreferences(Workspace& work) {
    IniFile ini;
    ini.Load(work.SettingsFile());  // a missing or damaged file gives the defaults
    const Preferences defaults;
    for (const BooleanSetting& setting : BooleanSettings()) {
        // Each entry names its key and the Preferences member it fills; a missing key keeps that
        // member's default.
        work.Prefs.*setting.Box =
            ini.ReadBool(kSettingsSection, setting.Key, defaults.*setting.Box);
    }
    // The stored field defaults to 1000 and is clamped into range, so a stored 25000 becomes
    // 10000.
    work.Prefs.MaxSpin = ClampMaxSize(ini.ReadInteger(kSettingsSection, "MaxSize", kMaxSizeLow));
    work.Prefs.Limits = ReadUsageLimits(ini);
    MaxBitmapSize(work);
}

bool UpdatePreferences(Workspace& work) {
    if (!work.Activated || work.ProjectLoading) return false;
    // A failed write loses the values without a message; the file stays as it was.
    EditIniFile(work.SettingsFile(), [&work](IniFile& ini) {
        for (const BooleanSetting& setting : BooleanSettings()) {
            if (Status s = ini.WriteBool(kSettingsSection, setting.Key, work.Prefs.*setting.Box);
                !s) {
                return s;
            }
        }
        return Status::Ok();
    });
    MaxBitmapSize(work);
    return true;
}

void MaxBitmapSize(Workspace& work) {
    if (!work.Prefs.Override) {
        work.MaxSize = kMaxSizeLow;
        return;
    }
    work.Prefs.MaxSpin = ClampMaxSize(work.Prefs.MaxSpin);
    work.MaxSize = work.Prefs.MaxSpin;
    // Before Created, or while a project is being applied, MaxSize changes only in memory.
    if (work.Created && !work.ProjectLoading) {
        WriteSetting(work, kSettingsSection, "MaxSize", "", kIntegerSetting, work.MaxSize, false);
    }
}

}  // namespace tz
