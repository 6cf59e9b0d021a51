#pragma once

#include "workspace/Workspace.h"

namespace tz {

// The maximum-size field's range; a stored MaxSize outside it is brought to the nearest bound.
inline constexpr int kMaxSizeLow = 1000;
inline constexpr int kMaxSizeHigh = 10000;
int ClampMaxSize(int value);

// First activation: sets the Preferences boxes, the maximum-size field and the tile usage limits
// from the settings file (absent or unreadable values take their defaults), then applies the
// maximum-size rule.
void ReadPreferences(Workspace& work);

// A click on any preference box. Does nothing before the first activation has finished or while
// a project is being applied, and then returns false. Otherwise writes all 15 boolean keys in one
// file write, applies the maximum-size rule (so ticking Override takes the field's value at once)
// and returns true; the window then shows the colour-match page and colours its label.
bool UpdatePreferences(Workspace& work);

// The maximum-size rule: with Override on, MaxSize takes the field's value (written to the file
// once creation has finished, unless a project is being applied); with Override off it is 1000
// and nothing is written.
void MaxBitmapSize(Workspace& work);

}  // namespace tz
