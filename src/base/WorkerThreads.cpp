#include "base/WorkerThreads.h"

#include <omp.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstdlib>

namespace tz {
namespace {

// The n-th processor of `allowed` (counting from 0).
int NthProcessor(const cpu_set_t& allowed, int n) {
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed) && n-- == 0) return cpu;
    }
    return -1;
}

void BindCallingThread(int cpu) {
    if (cpu < 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    (void)pthread_setaffinity_np(pthread_self(), sizeof one, &one);
}

}  // namespace

void BindWorkerThreads() {
    if (std::getenv("OMP_PROC_BIND") || std::getenv("OMP_PLACES")) return;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    const int processors = CPU_COUNT(&allowed);
    if (processors < 2 || omp_get_max_threads() != processors) return;
    std::atomic<int> bound{0};
    // One thread more than processors: libgomp then waits for the threads it starts asleep
    // instead of spinning, so a new worker queued on this very processor (the usual place on a
    // virtual machine) starts at once rather than when the spinning thread's time runs out,
    // milliseconds later. The extra thread binds to nothing and stays parked in the pool.
#pragma omp parallel num_threads(processors + 1)
    {
        BindCallingThread(NthProcessor(allowed, omp_get_thread_num()));
        // Wait asleep, not spinning, until every thread is bound: a new worker may be queued on
        // this very processor and can only start once its time is given up.
        bound.fetch_add(1);
        bound.notify_all();
        for (int seen = bound.load(); seen < omp_get_num_threads(); seen = bound.load())
            bound.wait(seen);
    }
}

}  // namespace tz
