#pragma once

#include <array>
#include <string>

namespace tz {

// The three text tables filled from the language file. Entry N (1..250) is "interface text N",
// "tooltip text N" and "information text N"; entry 0 is unused. Process-wide, as every window,
// message and Logbook line reads them.
constexpr int kTextEntries = 250;
using TextTable = std::array<std::string, kTextEntries + 1>;

struct TextTables {
    TextTable InterfaceTexts;
    TextTable TooltipTexts;
    TextTable InformationTexts;
};

TextTables& Texts();

// Lookups; a number outside 1..250 gives an empty text.
const std::string& InterfaceText(int n);
const std::string& TooltipText(int n);
const std::string& InformationText(int n);

}  // namespace tz
