#pragma once

#include <string>
#include <string_view>

#include "lang/Texts.h"

namespace tz {

// Reading language files (".lan"): INI text with the sections [Interface], [tooltips],
// [information] and [messages] of numbered entries, "key=text" one a line. Section names and keys
// compare without regard to letter case; a key is a decimal number 1..250 without sign or leading
// zeros. The text is what follows the first "=", without surrounding blanks and without one
// enclosing pair of matching double or single quotes, cut to 2047 characters. The first entry of a
// key counts; later repeats, keys above 250, other sections and lines without "=" are ignored.

constexpr size_t kMaxTextLength = 2047;  // in characters, not bytes

// Parses decoded (UTF-8) file text into tables; entries the text lacks stay empty.
TextTables ParseLanguageText(std::string_view text);

// Reads and decodes a language file (see DecodeLanguageBytes). A missing, unreadable or absurdly
// large file gives empty tables.
TextTables ReadLanguageFile(const std::string& path);

// Whether `name` names a file inside the languages folder: no path separator ("/" or "\\"),
// no "..", no NUL. The setting is user-editable text, and "../../x" must not reach other files.
bool IsPlainLanguageName(std::string_view name);

}  // namespace tz
