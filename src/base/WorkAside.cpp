#include "base/WorkAside.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <system_error>
#include <thread>

namespace tz {
namespace {

constexpr std::chrono::milliseconds kPumpInterval{30};

// What the caller and the thread share; the last of the two to let go frees it.
struct AsideState {
    std::promise<void> Done;
    std::atomic<bool> Abandoned{false};
};

}  // namespace

bool RunWorkAside(FrontEnd& frontEnd, const std::function<bool()>& stopRequested,
                  std::function<void(const std::atomic<bool>& abandoned)> work) {
    auto state = std::make_shared<AsideState>();
    std::future<void> done = state->Done.get_future();
    auto run = [state, work = std::move(work)] {
        try {
            work(state->Abandoned);
            state->Done.set_value();
        } catch (...) {
            state->Done.set_exception(std::current_exception());
        }
    };
    try {
        std::thread(run).detach();
    } catch (const std::system_error&) {
        // No thread to be had (a process or memory limit): the work runs here, without pumping.
        run();
    }
    for (;;) {
        frontEnd.PumpMessages();
        if (stopRequested()) {
            state->Abandoned = true;
            return false;
        }
        if (done.wait_for(kPumpInterval) == std::future_status::ready) {
            done.get();
            return true;
        }
    }
}

}  // namespace tz
