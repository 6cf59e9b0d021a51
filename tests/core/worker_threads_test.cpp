// Binding the worker team: one allowed processor per thread, or nothing at all.
#include <gtest/gtest.h>
#include <omp.h>
#include <sched.h>

#include <set>
#include <vector>

#include "base/WorkerThreads.h"

namespace tz {
namespace {

// The processor masks of the team's threads, by thread number.
std::vector<cpu_set_t> TeamMasks() {
    // One slot for each thread number. Inside the parallel region each thread writes only its own
    // slot, and pid 0 makes sched_getaffinity read the calling thread's mask.
    std::vector<cpu_set_t> masks(static_cast<size_t>(omp_get_max_threads()));
#pragma omp parallel
    sched_getaffinity(0, sizeof(cpu_set_t), &masks[static_cast<size_t>(omp_get_thread_num())]);
    return masks;
}

void SetTeamMasks(const cpu_set_t& mask) {
#pragma omp parallel
    sched_setaffinity(0, sizeof mask, &mask);
}

TEST(WorkerThreads, EachThreadGetsAnAllowedProcessorOfItsOwnOrNoneIsBound) {
    const std::vector<cpu_set_t> before = TeamMasks();
    // Thread 0's mask before binding stands for the processors the process may use.
    const cpu_set_t allowed = before[0];
    BindWorkerThreads();
    const std::vector<cpu_set_t> after = TeamMasks();
    // Every thread gets the allowed mask back, so later tests start from unbound threads.
    SetTeamMasks(allowed);

    // Binding is expected only with at least two processors, a team exactly as large as the
    // processor count, and no OpenMP binding variables set. In any other case every mask must stay
    // as it was.
    const bool bindable = CPU_COUNT(&allowed) >= 2 &&
                          omp_get_max_threads() == CPU_COUNT(&allowed) &&
                          !std::getenv("OMP_PROC_BIND") && !std::getenv("OMP_PLACES");
    std::set<int> taken;
    for (size_t thread = 0; thread < after.size(); ++thread) {
        if (!bindable) {
            EXPECT_TRUE(CPU_EQUAL(&after[thread], &before[thread])) << "thread " << thread;
            continue;
        }
        ASSERT_EQ(CPU_COUNT(&after[thread]), 1) << "thread " << thread;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (!CPU_ISSET(cpu, &after[thread])) continue;
            EXPECT_TRUE(CPU_ISSET(cpu, &allowed)) << "thread " << thread << " cpu " << cpu;
            // insert returns false in second when the processor was already given to an earlier
            // thread.
            EXPECT_TRUE(taken.insert(cpu).second) << "cpu " << cpu << " given twice";
        }
    }
}

TEST(WorkerThreads, ASmallerTeamIsLeftUnbound) {
    const int threads = omp_get_max_threads();
    if (threads < 2) GTEST_SKIP() << "one thread only";
    // A team one thread smaller than the processor count must be left unbound. The count is
    // restored afterwards for later tests.
    omp_set_num_threads(threads - 1);
    const std::vector<cpu_set_t> before = TeamMasks();
    BindWorkerThreads();
    const std::vector<cpu_set_t> after = TeamMasks();
    omp_set_num_threads(threads);
    for (size_t thread = 0; thread < after.size(); ++thread)
        EXPECT_TRUE(CPU_EQUAL(&after[thread], &before[thread])) << "thread " << thread;
}

}  // namespace
}  // namespace tz
