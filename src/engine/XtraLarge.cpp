/*
 * Switches Xtra large mode on or off and logs the change. Unless a project is loading, it also
 * resets the oversize bar to the factor 1.0 and recomputes the grid.
 */
#include "engine/XtraLarge.h"

#include "lang/Texts.h"
#include "workspace/LogbookActions.h"

namespace tz {
namespace {

constexpr int kOversizeOne = 5;  // fifths: the factor 1.0

}  // namespace

XtraLargeOutcome XtraLarge(Workspace& ws, bool on, const SetSizeHooks& hooks) {
    ws.XtraLargeOn = on;
    AddLogLine(ws, InterfaceText(on ? TextId::XtraLargeOn : TextId::XtraLargeOff));
    XtraLargeOutcome outcome;
    if (!ws.ProjectLoading) {
        ws.XXLBar.Position = kOversizeOne;
        outcome.OversizeReset = true;
        outcome.Grid = SetSize(ws, hooks);
    }
    return outcome;
}

}  // namespace tz
