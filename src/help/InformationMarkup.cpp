/*
 * Turns an information text into markup in one left-to-right pass. At each position an allowed tag
 * is rewritten in lower case, a well-formed character reference is copied as it is, and any other
 * "<", ">" or "&" is escaped; every other character passes unchanged. A tag is recognised only as
 * a name, optional spaces and ">", so one with attributes is escaped.
 */
#include "help/InformationMarkup.h"

#include <array>
#include <cctype>

namespace tz {
namespace {

bool IsAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The length of an allowed tag at the start of `text` (which starts with "<") and the tag as
// written out; 0 when it is not one.
size_t AllowedTag(std::string_view text, std::string& tag) {
    static constexpr std::array<std::string_view, 4> kNames = {"ul", "li", "i", "br"};
    size_t at = 1;
    // at starts at 1 to step over the "<"; a "/" right after it makes a closing tag.
    const bool closing = at < text.size() && text[at] == '/';
    if (closing) ++at;
    const size_t nameStart = at;
    while (at < text.size() && IsAsciiAlpha(text[at]))
        ++at;
    const std::string name = Lower(text.substr(nameStart, at - nameStart));
    bool known = false;
    for (std::string_view allowed : kNames)
        known = known || name == allowed;
    // An empty name, as in "<>" or "< i>", matches no allowed name.
    if (!known) return 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    // "<br/>" and "<br />" are accepted and written out as "<br>".
    if (!closing && name == "br" && at < text.size() && text[at] == '/') ++at;
    if (at >= text.size() || text[at] != '>') return 0;
    tag = std::string(closing ? "</" : "<") + name + ">";
    return at + 1;
}

// The length of a character reference at the start of `text` (which starts with "&"), 0 when
// there is none: "&name;", "&#digits;" or "&#xhex;".
size_t CharacterReference(std::string_view text) {
    size_t at = 1;
    size_t limit = 32;  // longer names are no references
    bool (*allowed)(char) = [](char c) { return IsAsciiAlpha(c) || IsDigit(c); };
    if (at < text.size() && text[at] == '#') {
        ++at;
        allowed = IsDigit;
        // Decimal references take at most 7 digits and hex at most 6; a longer run stops short of
        // ";" and is rejected.
        limit = 7;
        if (at < text.size() && (text[at] == 'x' || text[at] == 'X')) {
            ++at;
            allowed = IsHexDigit;
            limit = 6;
        }
    } else if (at >= text.size() || !IsAsciiAlpha(text[at])) {
        return 0;
    }
    const size_t first = at;
    while (at < text.size() && at - first < limit && allowed(text[at]))
        ++at;
    // For example, "&amp;x" gives 5, while "&#;" and "&amp" without ";" give 0.
    if (at == first || at >= text.size() || text[at] != ';') return 0;
    return at + 1;
}

}  // namespace

std::string InformationMarkup(std::string_view info) {
    std::string markup;
    markup.reserve(info.size());
    while (!info.empty()) {
        size_t used = 1;
        std::string tag;
        if (info[0] == '<' && (used = AllowedTag(info, tag)) > 0) {
            markup += tag;
        } else if (info[0] == '&' && (used = CharacterReference(info)) > 0) {
            markup += info.substr(0, used);
        } else {
            // The helpers may have set used to 0; resetting it means every step consumes at least
            // one character.
            used = 1;
            switch (info[0]) {
                case '<':
                    markup += "&lt;";
                    break;
                case '>':
                    markup += "&gt;";
                    break;
                case '&':
                    markup += "&amp;";
                    break;
                default:
                    markup += info[0];
            }
        }
        info.remove_prefix(used);
    }
    return markup;
}

}  // namespace tz
