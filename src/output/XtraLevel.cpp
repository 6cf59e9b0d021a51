/*
 * Stores 0 while auto-enhance is off, otherwise the level button clamped to 1..4.
 */
#include "output/XtraLevel.h"

#include <algorithm>

namespace tz {

void AutoBoxSet(Workspace& work) {
    work.XtraEnhanceLevel =
        work.XtraAutoEnhance ? static_cast<uint8_t>(std::clamp(work.XtraLevelButton, 1, 4)) : 0;
}

}  // namespace tz
