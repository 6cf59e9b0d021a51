#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tz {

// Background of the information page, as a colour value whose lowest byte is red, then green,
// then blue.
inline constexpr uint32_t kInformationBackground = 0xFAFAFA;
// Its text, dark on that light ground whatever the visual style's own text colour is.
inline constexpr uint32_t kInformationText = 0x33291F;

// "#" and red, green and blue as two upper-case hexadecimal digits each (lowest byte red).
std::string HtmlColour(uint32_t colour);

// The page's font size in em: sqrt(scaleFactor) x 0.8 with three decimals, right-aligned in at
// least three characters ("0.800" at 96 dots per inch). Independent of the C locale.
std::string InformationFontSize(double scaleFactor);

// The HTML page the information window shows for `info`: five lines, each ended by CR LF; the
// text stands on the fourth line as InformationMarkup makes it safe.
std::string BuildInformationPage(std::string_view info, double scaleFactor);

}  // namespace tz
