#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tz {

// Names (INI sections and keys, style names) compare without regard to ASCII case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// The text with ASCII capitals made small, for sorting names without regard to case.
std::string AsciiLowerCase(std::string_view text);

// Texts are UTF-8; "characters" are code points, so a cut never splits one. Bytes that are not
// valid UTF-8 count one each.
size_t CharacterCount(std::string_view text);
// End of the character that starts at `start` (< text.size()), by the same rules.
size_t NextCharacterEnd(std::string_view text, size_t start);
// The text without its last `count` characters; empty when it has no more than that.
std::string DropLastCharacters(std::string_view text, size_t count);

}  // namespace tz
