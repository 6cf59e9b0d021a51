#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "workspace/Workspace.h"

namespace tz {

// The name that stands for the plain system look; it activates no style. Compared without regard
// to case.
inline constexpr const char* kPlainSystemLook = "Windows";
bool IsPlainSystemLook(std::string_view name);

// Activates the visual style of that name (names compare without regard to case). Returns false,
// after telling the user, when no style has that name; may also throw when activation fails.
using StyleActivator = std::function<bool(const std::string& name)>;

// Program entry: activates the style stored as VisualStyle (default "Diamond"), nothing for the
// plain system look, and "Diamond" when the settings file does not exist. A stored name that no
// style has is replaced by "Diamond", in the file too. Returns the name now in effect.
std::string ApplyStartupStyle(const Workspace& work, const StyleActivator& activate);

// A new choice in the style list. Before the first activation has finished it does nothing and
// returns false. Otherwise it logs the choice, activates the style (a failure adds "Error in style
// changing" to the Logbook) and stores the name (a failure adds "Error in changing the visual
// style").
bool ChangeVisualStyle(Workspace& work, const std::string& name, const StyleActivator& activate);

}  // namespace tz
