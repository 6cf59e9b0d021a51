/*
 * Turns the match figures into the texts and flags that the match page and the main window show.
 */
#include "match/MatchResult.h"

#include <cstdio>

#include "lang/Texts.h"

namespace tz {
namespace {

std::string WithPercentage(const std::string& caption, double percentage) {
    char text[64];
    // The percentage is rounded and at least two characters wide after the leading space: 87.4
    // gives 87%, and 5 gives a space-padded 5%.
    std::snprintf(text, sizeof text, " %2.0f%%", percentage);
    return caption + text;
}

}  // namespace

MatchResult MakeMatchResult(MatchFigures figures) {
    MatchResult result;
    // No counted marks give no percentage: the page caption with a colon, and the main caption
    // alone.
    if (figures.Total == 0) {
        result.PageText = InterfaceText(TextId::LibraryColourMatch) + ":";
        result.MainText = InterfaceText(TextId::ColourMatch);
        return result;
    }
    const double matched = static_cast<double>(figures.Matched);
    const double total = static_cast<double>(figures.Total);
    result.HasFigure = true;
    result.Percentage = matched * 100 / total;
    // The share is compared before scaling to percent; a negative Matched gives a negative
    // percentage.
    result.LowMatch = matched / total < kLowMatchShare;
    result.PageText = WithPercentage(InterfaceText(TextId::LibraryColourMatch), result.Percentage);
    result.MainText = WithPercentage(InterfaceText(TextId::ColourMatch), result.Percentage);
    return result;
}

}  // namespace tz
