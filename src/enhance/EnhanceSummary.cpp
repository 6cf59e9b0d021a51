/*
 * Builds the Logbook lines that close an enhancement run from translated interface texts, the
 * preference flags, the blend amount and the elapsed time.
 */
#include "enhance/EnhanceSummary.h"

#include <cstdio>

#include "lang/Texts.h"

namespace tz {
namespace {

std::string EnhancerList(const Preferences& prefs) {
    std::string list;
    if (prefs.AntiAlias) list += " Anti-alias";
    // Listed whenever Blur is on, even without Blend.
    if (prefs.Blur) list += " (Blurred)";
    if (prefs.Blend) list += " Blend";
    if (prefs.Colorize) list += " Colorize";
    if (prefs.Sharpen) list += " Sharpen";
    return list;
}

std::string ElapsedLine(int64_t elapsedMilliseconds) {
    char seconds[32];
    // The width of 4 pads short times: 2300 ms becomes " 2.3", 12300 ms becomes "12.3".
    std::snprintf(seconds, sizeof seconds, "%4.1f",
                  static_cast<double>(elapsedMilliseconds) / 1000);
    return InterfaceText(TextId::EnhancedIn) + " " + seconds + " s";
}

}  // namespace

std::vector<std::string> EnhancementSummary(const Preferences& prefs, int amount,
                                            int64_t elapsedMilliseconds) {
    // The amount is printed as given, with no range check.
    return {
        "------- " + InterfaceText(TextId::EnhancementSummary) + " ------------",
        InterfaceText(TextId::Enhancers) + ":" + EnhancerList(prefs),
        InterfaceText(TextId::EnhancementAmount) + ": " + std::to_string(amount) + " %",
        ElapsedLine(elapsedMilliseconds),
    };
}

}  // namespace tz
