#pragma once

#include <array>
#include <string>

#include "base/Status.h"
#include "workspace/Workspace.h"

namespace tz {

// The settings file, Workspace::SettingsFile(), holds one section. Every reader and writer opens
// and closes the file, so each value is on disk at once and nothing is saved at exit.
inline constexpr const char* kSettingsSection = "Settings";

inline constexpr const char* kDefaultLanguage = "English";
inline constexpr const char* kDefaultVisualStyle = "Diamond";

// The maker's web server: update information page, setup file and product page. An empty value
// turns the update check off.
inline constexpr const char* kUpdateServerKey = "UpdateServer";
inline constexpr const char* kDefaultUpdateServer = "https://www.qvr.example";
// The Ed25519 public key (hexadecimal or base64) a downloaded update must be signed with before
// it is run. Empty: no download is ever run, only kept.
inline constexpr const char* kUpdatePublicKeyKey = "UpdatePublicKey";
inline constexpr const char* kDefaultUpdatePublicKey = "";

// Defaults of the text keys that depend on the folders.
std::string DefaultLibraryFile(const Workspace& work);  // LibrariesFolder + "/Food 1250.tlc"
std::string DefaultSourceFile(const Workspace& work);   // DataFolder + "/TesZudiDodo.jpg"

// A boolean key of the Preferences page and its box. The default is the box's initial state.
struct BooleanSetting {
    const char* Key;
    bool Preferences::*Box;
};

// The 15 boolean keys in the order in which a click on any preference box writes them.
const std::array<BooleanSetting, 15>& BooleanSettings();

// Kinds of WriteSetting.
enum SettingKind : int { kTextSetting = 0, kIntegerSetting = 1, kBooleanSetting = 2 };

// Writes one value to the settings file: kind 0 the text, 1 the integer in decimal, 2 the boolean
// as "1" or "0"; the arguments that do not belong to the kind are ignored. Any other kind writes
// nothing (InvalidArgument). Only that key's line changes. On failure the file stays as it was
// and the value is lost; callers that must tell the user look at the Status.
Status WriteSetting(const Workspace& work, const std::string& section, const std::string& key,
                    const std::string& text, int kind, int intValue, bool boolValue);

}  // namespace tz
