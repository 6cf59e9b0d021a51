#pragma once

#include <string>
#include <string_view>

namespace tz {

// The windows whose controls open the information window.
enum class HelpWindow { Main, NewLibrary, Tools, PrintOptions };

// The number of the information text for the control named `control` (its name in the window,
// e.g. "PrepGroup") in `window`; 0 for a control without one.
int InformationTextNumber(HelpWindow window, std::string_view control);

// The information text for that control as the current language has it at this moment; the
// empty text for a control without one or a text the language file lacks.
std::string ShowInformation(HelpWindow window, std::string_view control);

}  // namespace tz
