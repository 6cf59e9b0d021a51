/*
 * Checks a proposed file name against path, character, device-name and length rules. It returns
 * the first problem as a phrase, or an empty string when there is none; extensionBytes is the
 * length of an extension still to be appended.
 */
#include "base/FileNames.h"

#include <array>

#include "base/TextUtil.h"

namespace tz {
namespace {

constexpr size_t kMaxFileNameBytes = 255;
constexpr std::string_view kForbidden = "<>:\"|?*";

// Names that Windows reserves for devices, also when an extension follows.
bool IsDeviceName(std::string_view name) {
    // The stem ends at the first dot, so "con.tar.gz" and "nul." count as devices; without a dot,
    // find gives npos and the whole name is the stem.
    const std::string_view stem = name.substr(0, name.find('.'));
    static constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
    for (const std::string_view device : kPlain) {
        if (EqualsIgnoringCase(stem, device)) return true;
    }
    if (stem.size() != 4 || stem[3] < '1' || stem[3] > '9') return false;
    return EqualsIgnoringCase(stem.substr(0, 3), "com") ||
           EqualsIgnoringCase(stem.substr(0, 3), "lpt");
}

}  // namespace

std::string FileNameProblem(std::string_view name, size_t extensionBytes) {
    if (name.empty()) return "it is empty";
    if (name.find_first_of("/\\") != std::string_view::npos) return "it contains a path separator";
    if (name.find("..") != std::string_view::npos) return "it contains \"..\"";
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "it contains a control character";
        if (kForbidden.find(c) != std::string_view::npos)
            return std::string("it contains the character '") + c + "'";
    }
    // When an extension is still to come, the name does not end here, so a trailing dot or space
    // is allowed.
    if (extensionBytes == 0 && (name.back() == '.' || name.back() == ' '))
        return "it ends with a dot or a space";
    if (IsDeviceName(name)) return "it is the name of a device";
    if (name.size() + extensionBytes > kMaxFileNameBytes) return "it is too long";
    return {};
}

}  // namespace tz
