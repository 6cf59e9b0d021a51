#pragma once

#include <array>
#include <ctime>
#include <string>

namespace tz {

using MonthNames = std::array<std::string, 12>;  // January first
const MonthNames& EnglishMonthNames();

// The date-and-time panel's text: two spaces, the day without leading zero, the month's full
// name, the four-digit year, three spaces, hh:mm on the 24-hour clock and one space, e.g.
// "  12 December 2026   08:40 ".
std::string DateTimeText(const std::tm& time, const MonthNames& months);

// The timer refits the panels to a new text before the first activation has finished and once a
// minute, at second 0.
bool DateTimeRefitDue(bool activated, const std::tm& time);

// Widths of the status bar's panels 2 and 3 and the place of the progress bar over panel 2, for a
// window `clientWidth` wide whose panels 0 and 1 have the given widths. Panel 3 fits its text:
// ScaleSize(characters x 6.5). Panel 2 takes the rest, and never less than nothing.
struct StatusBarLayout {
    int Panel2Width = 0;
    int Panel3Width = 0;
    int ProgressLeft = 0;
    int ProgressWidth = 0;
};
StatusBarLayout LayoutStatusBar(int clientWidth, int panel0Width, int panel1Width,
                                const std::string& panel3Text, double scaleFactor);

}  // namespace tz
