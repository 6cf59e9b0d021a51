/*
 * Compares dotted version strings and builds the short version text. Each part is reduced to a
 * digit string and compared by length and then by digits, so no part is converted to an integer
 * that could overflow.
 */
#include "update/Version.h"

#include <algorithm>
#include <vector>

namespace tz {
namespace {

std::vector<std::string_view> SplitAtDots(std::string_view version) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Empty parts are kept: "2..3" gives "2", "" and "3", and "" gives one empty part; each counts
    // as zero.
    for (size_t dot = version.find('.'); dot != std::string_view::npos;
         dot = version.find('.', start)) {
        parts.push_back(version.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(version.substr(start));
    return parts;
}

// The part as a string of decimal digits without leading zeros ("" is zero). Blanks around the
// part are ignored; anything else that is not a digit makes the part 0.
std::string_view PartNumber(std::string_view part) {
    const size_t first = part.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only spaces are trimmed, so a tab makes the part zero. " 007 " gives "7", and "000" gives
    // "".
    part = part.substr(first, part.find_last_not_of(' ') - first + 1);
    if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return part.substr(std::min(part.find_first_not_of('0'), part.size()));
}

// Compares two numbers given as digit strings without leading zeros.
int CompareNumbers(std::string_view a, std::string_view b) {
    // Without leading zeros, the longer string is the bigger number ("10" beats "9").
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

bool IsNewerVersion(std::string_view installed, std::string_view offered) {
    const std::vector<std::string_view> mine = SplitAtDots(installed);
    const std::vector<std::string_view> theirs = SplitAtDots(offered);
    for (size_t i = 0; i < mine.size(); ++i) {
        const std::string_view offeredPart = i < theirs.size() ? theirs[i] : std::string_view();
        const int order = CompareNumbers(PartNumber(offeredPart), PartNumber(mine[i]));
        if (order != 0) return order > 0;
    }
    return false;
}

std::string VersionText(std::string_view version) {
    const size_t firstDot = version.find('.');
    const size_t secondDot =
        firstDot == std::string_view::npos ? firstDot : version.find('.', firstDot + 1);
    const size_t thirdDot =
        secondDot == std::string_view::npos ? secondDot : version.find('.', secondDot + 1);
    std::string text = "v";
    text += version.substr(0, 1);
    text += '.';
    if (secondDot != std::string_view::npos) text += version[secondDot - 1];
    text += " build ";
    if (thirdDot != std::string_view::npos) text += version.substr(thirdDot + 1, 3);
    return text;
}

std::string AboutVersionCaption() {
    return VersionText(kInstalledVersion) + " (64 bit)";
}

}  // namespace tz
