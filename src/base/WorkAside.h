#pragma once

#include <atomic>
#include <functional>

#include "base/FrontEnd.h"

namespace tz {

// Runs `work` on a thread of its own while the calling thread lets pending messages run about
// every 30 ms, so that the window stays alive and Stop can be pressed. Returns true when the work
// has ended (an exception it threw is thrown again here), false as soon as `stopRequested`
// answers true after messages ran: the caller goes on at once and the work is left to end alone,
// told so by its `abandoned` flag, which it may read between steps. The work must therefore own
// (or share) everything it uses; nothing of the caller's may be captured by reference. When no
// thread can be started, the work runs on the calling thread.
bool RunWorkAside(FrontEnd& frontEnd, const std::function<bool()>& stopRequested,
                  std::function<void(const std::atomic<bool>& abandoned)> work);

}  // namespace tz
