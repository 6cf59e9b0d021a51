/*
 * Gives the defaults of the folder-dependent keys and the table that pairs each boolean key with
 * its Preferences member. WriteSetting turns a text, integer or boolean into the stored text and
 * writes it through EditIniFile.
 */
#include "workspace/Settings.h"

#include "base/IniFile.h"
#include "workspace/DefaultPicture.h"

namespace tz {

std::string DefaultLibraryFile(const Workspace& work) {
    return work.LibrariesFolder + "/Food 1250.tlc";
}

std::string DefaultSourceFile(const Workspace& work) {
    return DefaultPictureFile(work.DataFolder);
}

const std::array<BooleanSetting, 15>& BooleanSettings() {
    // This is a function-local static built on the first call. ReadPreferences and
    // UpdatePreferences both walk its entries in this order.
    static const std::array<BooleanSetting, 15> settings{{
        {"AutoOpenImage", &Preferences::AutoOpenImage},
        {"Autosave", &Preferences::Autosave},
        {"ShowGrid", &Preferences::ShowGrid},
        {"LogBookSave", &Preferences::LogBookSave},
        {"AutoPictureMatch", &Preferences::AutoPictureMatch},
        {"AutoLoadNewLibrary", &Preferences::AutoLoadNewLibrary},
        {"AntiAlias", &Preferences::AntiAlias},
        {"Blend", &Preferences::Blend},
        {"Blur", &Preferences::Blur},
        {"Colorize", &Preferences::Colorize},
        {"Sharpen", &Preferences::Sharpen},
        {"QualityResize", &Preferences::QualityResize},
        {"Randomize", &Preferences::Randomize},
        {"Override", &Preferences::Override},
        {"UseRGBPlots", &Preferences::UseRGBPlots},
    }};
    return settings;
}

Status WriteSetting(const Workspace& work, const std::string& section, const std::string& key,
                    const std::string& text, int kind, int intValue, bool boolValue) {
    std::string value;
    switch (kind) {
        case kTextSetting:
            value = text;
            break;
        case kIntegerSetting:
            value = std::to_string(intValue);
            break;
        case kBooleanSetting:
            // The char is assigned as a one-character string, "1" or "0".
            value = boolValue ? '1' : '0';
            break;
        default:
            // An unknown kind, such as 3, returns here, before the settings file is opened.
            return Status::Error(ErrorKind::InvalidArgument,
                                 "setting kind " + std::to_string(kind) + " is not written");
    }
    // The value is built before the edit, so the edit only has to store it under the key; the
    // Status of that write is returned.
    return EditIniFile(work.SettingsFile(),
                       [&](IniFile& ini) { return ini.WriteString(section, key, value); });
}

}  // namespace tz
