/*
 * Builds the HTML page that the information window shows. The page has a fixed head, a body whose
 * background comes from one colour constant, and a div whose font size comes from the scale factor
 * and whose text colour comes from the other constant. The marked-up text sits inside that div.
 * HtmlColour and InformationFontSize each turn one value into the text the page embeds.
 */
#include "help/InformationPage.h"

#include <charconv>
#include <cmath>

#include "help/InformationMarkup.h"

namespace tz {

std::string HtmlColour(uint32_t colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    // Shift 0 takes the lowest byte first, so 0x0000FF gives "#FF0000".
    for (int shift = 0; shift <= 16; shift += 8) {  // red, green, blue
        const uint32_t byte = (colour >> shift) & 0xFF;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

std::string InformationFontSize(double scaleFactor) {
    // Any square root of a double (at most 1.4e154) fits with its three decimals.
    char buffer[256];
    // At scale factor 1 this is 0.8, written "0.800"; at 2 it is about 1.131, written "1.131".
    const double size = std::sqrt(scaleFactor) * 0.8;
    char* end =
        std::to_chars(buffer, buffer + sizeof buffer, size, std::chars_format::fixed, 3).ptr;
    std::string text(buffer, end);
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
    return text;
}

std::string BuildInformationPage(std::string_view info, double scaleFactor) {
    constexpr const char* kLineEnd = "\r\n";
    std::string page;
    page += "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title></title>";
    page += kLineEnd;
    page += "</head><body bgColor=" + HtmlColour(kInformationBackground) + ">";
    page += kLineEnd;
    page += "<div style=\"font-family: Segoe UI, Helvetica, sans-serif; font-size: " +
            InformationFontSize(scaleFactor) + "em; color: " + HtmlColour(kInformationText) + "\">";
    page += kLineEnd;
    page += InformationMarkup(info);
    page += kLineEnd;
    page += "</div></body></html>";
    page += kLineEnd;
    return page;
}

}  // namespace tz
