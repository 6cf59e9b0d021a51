#pragma once

#include <QStringList>
#include <string>

#include "workspace/Workspace.h"

namespace tz {

// The looks the program carries: named palettes on the Fusion style, "Diamond" the default, plus
// the plain system look ("Windows"), which activates nothing of ours.
QStringList VisualStyleNames();  // the carried names and the plain look, sorted

// Activates a carried style by name (letter case ignored), or the plain look. Returns false and
// tells the user when no style has that name.
bool ActivateVisualStyle(const std::string& name);

// The name of the look now in effect, as listed.
QString ActiveVisualStyle();

// StyleFaceColour, StyleTextColour, StyleHighlightColour from the active look.
void ReadStyleColours(Workspace& work);

}  // namespace tz
