#pragma once

#include <string>
#include <string_view>

namespace tz {

// An information text as markup that is safe to hand to a rich-text view. The texts come from
// language files, which anyone can write, and may use only the tags <ul>, <li>, <i> and <br>
// (opening or closing, any letter case, no attributes; <br/> too), written out in lower case.
// Character references such as "&eacute;" or "&#233;" stay; every other "<", ">" and "&" is
// escaped, so any other tag shows as its text and nothing the text names is ever loaded.
std::string InformationMarkup(std::string_view info);

}  // namespace tz
