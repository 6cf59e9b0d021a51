/*
 * Formats the status bar's date-and-time text and lays out the bar's panels. DateTimeRefitDue
 * decides when the panels must be fitted to a new text. Panel 3 is sized from its text, and panel
 * 2, with the progress bar over it, takes whatever width is left.
 */
#include "viewer/StatusBar.h"

#include <algorithm>
#include <cstdio>

#include "base/ScaleSize.h"
#include "base/TextUtil.h"

namespace tz {

const MonthNames& EnglishMonthNames() {
    static const MonthNames names{"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
    return names;
}

std::string DateTimeText(const std::tm& time, const MonthNames& months) {
    // Clamping keeps a month outside 0..11 from indexing past the 12 names.
    const int month = std::clamp(time.tm_mon, 0, 11);
    char clock[32];
    // The field widths pad the year to four digits and the hour and minute to two, so the clock
    // part always has the same length.
    std::snprintf(clock, sizeof clock, " %04d   %02d:%02d ", time.tm_year + 1900, time.tm_hour,
                  time.tm_min);
    return "  " + std::to_string(time.tm_mday) + " " + months[month] + clock;
}

bool DateTimeRefitDue(bool activated, const std::tm& time) {
    return !activated || time.tm_sec == 0;
}

StatusBarLayout LayoutStatusBar(int clientWidth, int panel0Width, int panel1Width,
                                const std::string& panel3Text, double scaleFactor) {
    StatusBarLayout layout;
    // For example, a 10-character text gives 65 before ScaleSizeBy applies the scale factor.
    layout.Panel3Width =
        ScaleSizeBy(static_cast<double>(CharacterCount(panel3Text)) * 6.5, scaleFactor);
    // With a client width of 500 and panels of 200, 150 and 180, the rest is -30, which becomes 0.
    layout.Panel2Width = std::max(0, clientWidth - panel0Width - panel1Width - layout.Panel3Width);
    // The progress bar starts right after panels 0 and 1, where panel 2 begins, and spans panel 2.
    layout.ProgressLeft = panel0Width + panel1Width;
    layout.ProgressWidth = layout.Panel2Width;
    return layout;
}

}  // namespace tz
