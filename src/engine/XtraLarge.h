#pragma once

#include "engine/SetSize.h"
#include "workspace/Workspace.h"

namespace tz {

// What the window applies after the Xtra large switch: with XtraLargeOn the Enhancement group
// and the main viewer are hidden and the Xtra large group and its viewer shown, otherwise the
// reverse; then the Xtra large viewer is repainted.
struct XtraLargeOutcome {
    bool OversizeReset = false;  // XXLBar was put back to 5: show its new position
    SetSizeOutcome Grid;         // the grid computation that followed, when OversizeReset
};

// The menu items On2 (`on`) and Off2 of menu Xtra large: sets XtraLargeOn and adds Logbook text
// 243 ("Xtra Large activated") or 244 ("Xtra Large deactivated"). Unless a project is being
// loaded (which brings its own oversize), the oversize XXLBar goes back to 5 and the grid is
// computed anew with the factor 1.0.
XtraLargeOutcome XtraLarge(Workspace& ws, bool on, const SetSizeHooks& hooks = {});

}  // namespace tz
