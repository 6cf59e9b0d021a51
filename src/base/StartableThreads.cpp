#include "base/StartableThreads.h"

#include <omp.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace tz {
namespace {

// Each trial thread stays until all are started, as the threads of a team do.
void* WaitForRelease(void* release) {
    static_cast<std::atomic<bool>*>(release)->wait(false);
    return nullptr;
}

// How many threads beside the calling one can run at once, up to `wanted`.
int StartableThreads(int wanted) {
    std::atomic<bool> release{false};
    std::vector<pthread_t> started;
    for (int i = 0; i < wanted; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, nullptr, WaitForRelease, &release) != 0) break;
        started.push_back(thread);
    }
    release = true;
    release.notify_all();
    for (const pthread_t thread : started)
        pthread_join(thread, nullptr);
    return static_cast<int>(started.size());
}

}  // namespace

int FitWorkerThreadsToSystem() {
    const int team = omp_get_max_threads();
    const int startable = StartableThreads(team);
    if (startable < team) omp_set_num_threads(std::max(startable, 1));
    return omp_get_max_threads();
}

}  // namespace tz
