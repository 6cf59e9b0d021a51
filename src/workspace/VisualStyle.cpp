/*
 * Chooses and stores the visual style. At start it reads VisualStyle and activates it unless it is
 * the plain system look; otherwise it falls back to the default and stores that. Later choices are
 * logged, activated and stored, and every activation goes through TryActivate.
 */
#include "workspace/VisualStyle.h"

#include <filesystem>

#include "base/IniFile.h"
#include "base/TextUtil.h"
#include "lang/Texts.h"
#include "workspace/LogbookActions.h"
#include "workspace/Settings.h"

namespace tz {
namespace {

Status StoreVisualStyle(const Workspace& work, const std::string& name) {
    return WriteSetting(work, kSettingsSection, "VisualStyle", name, kTextSetting, 0, false);
}

// Turns an exception from the activator into false, so a failing style never stops start-up or a
// later choice.
bool TryActivate(const StyleActivator& activate, const std::string& name) {
    try {
        return activate(name);
    } catch (...) {
        return false;
    }
}

}  // namespace

bool IsPlainSystemLook(std::string_view name) {
    return EqualsIgnoringCase(name, kPlainSystemLook);
}

std::string ApplyStartupStyle(const Workspace& work, const StyleActivator& activate) {
    std::error_code ec;
    // A failed existence check counts as no file, so only the default is activated.
    if (std::filesystem::exists(work.SettingsFile(), ec)) {
        IniFile ini;
        ini.Load(work.SettingsFile());
        const std::string name =
            ini.ReadString(kSettingsSection, "VisualStyle", kDefaultVisualStyle);
        if (IsPlainSystemLook(name)) return name;
        if (TryActivate(activate, name)) return name;
        // The default's own activation result is ignored, and the file is then overwritten, so an
        // unknown stored name becomes "Diamond".
        TryActivate(activate, kDefaultVisualStyle);
        StoreVisualStyle(work, kDefaultVisualStyle);
        return kDefaultVisualStyle;
    }
    TryActivate(activate, kDefaultVisualStyle);
    return kDefaultVisualStyle;
}

bool ChangeVisualStyle(Workspace& work, const std::string& name, const StyleActivator& activate) {
    if (!work.Activated) return false;
    AddLogLine(work, InterfaceText(TextId::NewStyle) + ": " + name);
    if (!TryActivate(activate, name)) AddLogLine(work, "Error in style changing");
    // The name is stored even when its activation failed.
    if (!StoreVisualStyle(work, name)) AddLogLine(work, "Error in changing the visual style");
    return true;
}

}  // namespace tz
