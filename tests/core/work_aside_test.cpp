#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <new>

#include "base/FrontEnd.h"
#include "base/WorkAside.h"

namespace tz {
namespace {

// A front end that runs a test's action at every pump.
class PumpingFrontEnd : public FrontEnd {
  public:
    void PumpMessages() override {
        ++Pumps;
        if (OnPump) OnPump(Pumps);
    }
    int Pumps = 0;
    std::function<void(int)> OnPump;
};

// What a test's work waits for and tells, shared with the thread that may outlive the call.
struct Gate {
    std::promise<void> Open;
    std::shared_future<void> Opened = Open.get_future().share();
    std::promise<bool> Ended;  // the work's abandoned flag at its end
};

TEST(RunWorkAside, MessagesRunWhileTheWorkRuns) {
    auto gate = std::make_shared<Gate>();
    std::future<bool> ended = gate->Ended.get_future();
    PumpingFrontEnd frontEnd;
    // The work cannot end before the third pump opens the gate.
    frontEnd.OnPump = [&](int pumps) {
        if (pumps == 3) gate->Open.set_value();
    };
    const bool done = RunWorkAside(
        frontEnd, [] { return false; },
        [gate](const std::atomic<bool>& abandoned) {
            gate->Opened.wait();
            gate->Ended.set_value(abandoned);
        });
    EXPECT_TRUE(done);
    EXPECT_GE(frontEnd.Pumps, 3);
    EXPECT_FALSE(ended.get());
}

TEST(RunWorkAside, AStopEndsTheWaitAndTheWorkEndsAlone) {
    auto gate = std::make_shared<Gate>();
    std::future<bool> ended = gate->Ended.get_future();
    PumpingFrontEnd frontEnd;
    bool stop = false;
    frontEnd.OnPump = [&](int pumps) { stop = pumps == 2; };
    const bool done = RunWorkAside(
        frontEnd, [&] { return stop; },
        [gate](const std::atomic<bool>& abandoned) {
            gate->Opened.wait();
            gate->Ended.set_value(abandoned);
        });
    EXPECT_FALSE(done);
    EXPECT_EQ(frontEnd.Pumps, 2);
    // The work was still waiting for the gate; it ends now and knows it was left.
    EXPECT_EQ(ended.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    gate->Open.set_value();
    EXPECT_TRUE(ended.get());
}

TEST(RunWorkAside, TheWorksExceptionReachesTheCaller) {
    PumpingFrontEnd frontEnd;
    EXPECT_THROW(RunWorkAside(
                     frontEnd, [] { return false; },
                     [](const std::atomic<bool>&) { throw std::bad_alloc(); }),
                 std::bad_alloc);
}

}  // namespace
}  // namespace tz
