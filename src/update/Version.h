#pragma once

#include <string>
#include <string_view>

namespace tz {

// The version of this program as the update check compares it.
inline constexpr const char* kInstalledVersion = "2.0.3.9";

// True when `offered` is newer than `installed`. Both are dotted sequences of decimal numbers (a
// part that is not all digits counts as 0, and so does a part that `offered` lacks); they are
// compared part by part from the left, and the first part that differs decides. Parts of
// `offered` beyond the last part of `installed` are not looked at: "2.0.3.9.1" is no update of
// "2.0.3.9". Numbers of any length compare correctly.
bool IsNewerVersion(std::string_view installed, std::string_view offered);

// The short version text of a four-part version: "v", its first character, ".", the character
// just before the second dot, " build " and up to three characters after the third dot
// ("2.0.3.9" gives "v2.0 build 9"). Pieces a shorter version lacks stay empty.
std::string VersionText(std::string_view version);

// The about window's version line: the installed version's text and " (64 bit)".
std::string AboutVersionCaption();

}  // namespace tz
