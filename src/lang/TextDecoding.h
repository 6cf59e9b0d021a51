#pragma once

#include <string>
#include <string_view>

namespace tz {

// Turns the bytes of a language file into UTF-8 text. A file that begins with the byte-order mark
// FF FE is UTF-16LE, one that begins with EF BB BF is UTF-8; any other file is UTF-8 when it is
// valid UTF-8 and otherwise 8-bit text in the Windows-1252 character set. The mark itself is not
// part of the text. Malformed input (a lone surrogate, an odd last byte, a broken UTF-8 sequence)
// gives U+FFFD in its place, so the result is always valid UTF-8.
std::string DecodeLanguageBytes(std::string_view bytes);

}  // namespace tz
