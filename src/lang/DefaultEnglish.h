#pragma once

#include <string>

namespace tz {

// The built-in English language file, byte for byte as it is written to "Default.lan": sections
// [Interface] (keys 1-138 and 200-250), [tooltips] (1-8), [information] (1-12) and [messages]
// (1-8), an empty line between sections, ASCII only, every line ended by CR LF.
const std::string& DefaultEnglishFile();

// Fills the process-wide text tables from the built-in English file, through the same reader as
// any language file (for the tool and for tests).
void LoadDefaultEnglish();

}  // namespace tz
