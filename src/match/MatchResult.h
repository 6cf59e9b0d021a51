#pragma once

#include <cstdint>
#include <string>

namespace tz {

// The two counts a match percentage is made of: matched x 100 / total. The hue method's matched
// count can be negative (uncovered cells subtract), so the percentage can be too.
struct MatchFigures {
    int64_t Matched = 0;
    int64_t Total = 0;
};

// What the colour-match labels and warning show after an analysis.
struct MatchResult {
    bool HasFigure = false;  // false when there was nothing to compare (total 0)
    double Percentage = 0;   // Matched x 100 / Total
    bool LowMatch = false;   // below 65 %: the warning sign (and the hue page's warning text)
    std::string PageText;    // Label7 on the hue page, Label9 on the YCbCr page
    std::string MainText;    // Label17 in the main window
};

// Matches below this share of the source count as low.
constexpr double kLowMatchShare = 0.65;

// Turns the counts into the texts and warning state, e.g. "Library color match 87%". With a
// total of 0 there is no percentage: the labels get their plain captions ("Library color match:",
// "Color match") and no warning is raised.
MatchResult MakeMatchResult(MatchFigures figures);

}  // namespace tz
