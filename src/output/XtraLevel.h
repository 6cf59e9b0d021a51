#pragma once

#include "workspace/Workspace.h"

namespace tz {

// The Xtra large group's enhancement level, after a click on its box CBAutoEnhance or on one of
// the level buttons RBAuto1..RBAuto4: XtraEnhanceLevel is 0 while the box is off, otherwise the
// number of the checked button (1..4).
void AutoBoxSet(Workspace& work);

}  // namespace tz
