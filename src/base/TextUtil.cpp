#include "base/TextUtil.h"

namespace tz {
namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Start of the character that ends just before `end`: continuation bytes belong to the lead byte
// before them, at most three of them.
size_t PreviousCharacterStart(std::string_view text, size_t end) {
    size_t start = end - 1;
    int continuations = 0;
    while (start > 0 && continuations < 3 && IsContinuationByte(text[start])) {
        --start;
        ++continuations;
    }
    const auto lead = static_cast<unsigned char>(text[start]);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A stray continuation byte, or a lead byte that does not reach `end`, is one character.
    if (continuations == 0 || length != continuations + 1) return end - 1;
    return start;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::string AsciiLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t end = text.size(); end > 0; end = PreviousCharacterStart(text, end))
        ++count;
    return count;
}

size_t NextCharacterEnd(std::string_view text, size_t start) {
    const auto lead = static_cast<unsigned char>(text[start]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (start + length > text.size()) return start + 1;
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuationByte(text[start + i])) return start + 1;
    }
    return start + length;
}

std::string DropLastCharacters(std::string_view text, size_t count) {
    size_t end = text.size();
    for (size_t i = 0; i < count && end > 0; ++i)
        end = PreviousCharacterStart(text, end);
    return std::string(text.substr(0, end));
}

}  // namespace tz
