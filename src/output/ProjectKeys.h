#pragma once

#include <array>

#include "workspace/Workspace.h"

// The sections and keys of a project file and their defaults, shared by saving and loading.
namespace tz::project {

inline constexpr const char* kFiles = "Files";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kPreferences = "Preferences";
inline constexpr const char* kXtraLarge = "XtraLarge";
inline constexpr const char* kExtension = ".set";

// The bars of [Settings], in file order.
struct BarKey {
    const char* Key;
    BarValue Workspace::*Bar;
    int Default;
};
inline constexpr std::array<BarKey, 5> kSettingsBars = {{
    {"Size", &Workspace::SizeBar, 48},
    {"Amount", &Workspace::AmountBar, 40},
    {"Quality", &Workspace::QBar, 80},
    {"Distance", &Workspace::DistanceBar, 6},
    {"Blend", &Workspace::BlendBar, 50},
}};

// The boxes of [Preferences], in file order.
struct BoxKey {
    const char* Key;
    bool Preferences::*Box;
    bool Default;
};
inline constexpr std::array<BoxKey, 6> kPreferenceBoxes = {{
    {"AntiAlias", &Preferences::AntiAlias, false},
    {"Blend", &Preferences::Blend, true},
    {"Blur", &Preferences::Blur, true},
    {"Colorize", &Preferences::Colorize, true},
    {"Sharpen", &Preferences::Sharpen, true},
    {"Randomize", &Preferences::Randomize, true},
}};

inline constexpr bool kDefaultOverride = false;
inline constexpr int kDefaultMaxSize = 1000;
inline constexpr bool kDefaultXtraOn = false;
inline constexpr bool kDefaultXtraActive = false;
inline constexpr int kDefaultXtraBar = 5;
inline constexpr int kDefaultEnhancement = 3;
inline constexpr int kMaxEnhancement = 4;

}  // namespace tz::project
