#include "base/MappingGuard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace tz {
namespace {

// One guarded range. `Begin` and `End` are 0 while the slot is free; the signal handler only
// reads them, so they are lock-free atomics.
struct Slot {
    std::atomic<bool> Taken{false};
    std::atomic<uintptr_t> Begin{0};
    std::atomic<uintptr_t> End{0};
    std::atomic<bool> Faulted{false};
};

// The handler reads the slots: their atomics must not take locks.
static_assert(std::atomic<uintptr_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);

constexpr int kSlots = 64;
Slot slots[kSlots];
uintptr_t pageSize = 0;
struct sigaction previousAction {};
bool installed = false;

bool ReplaceWithZeros(uintptr_t address) {
    void* page = reinterpret_cast<void*>(address & ~(pageSize - 1));
    return mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
           MAP_FAILED;
}

// Hands a fault that is not ours to the handler that was installed before.
void PassOn(int number, siginfo_t* info, void* context) {
    if (previousAction.sa_flags & SA_SIGINFO) {
        previousAction.sa_sigaction(number, info, context);
        return;
    }
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(number);
        return;
    }
    // The default action: a real fault recurs when the instruction runs again, now fatal; a
    // signal that another process sent is raised again.
    signal(number, SIG_DFL);
    if (info->si_code <= 0) raise(number);
}

void OnBusError(int number, siginfo_t* info, void* context) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Slot& slot : slots) {
        if (address >= slot.Begin.load() && address < slot.End.load() &&
            ReplaceWithZeros(address)) {
            slot.Faulted.store(true);
            return;
        }
    }
    PassOn(number, info, context);
}

bool InstallHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
        sigemptyset(&action.sa_mask);
        installed = sigaction(SIGBUS, &action, &previousAction) == 0;
    });
    return installed;
}

}  // namespace

bool MappingGuard::Guard(const void* begin, size_t size) {
    if (slot_ >= 0 || !InstallHandler()) return false;
    for (int i = 0; i < kSlots; ++i) {
        bool free = false;
        if (!slots[i].Taken.compare_exchange_strong(free, true)) continue;
        slots[i].Faulted.store(false);
        const uintptr_t start = reinterpret_cast<uintptr_t>(begin);
        slots[i].Begin.store(start);
        slots[i].End.store(start + size);
        slot_ = i;
        return true;
    }
    return false;
}

bool MappingGuard::Faulted() const {
    return slot_ >= 0 ? slots[slot_].Faulted.load() : faulted_;
}

void MappingGuard::Release() {
    if (slot_ < 0) return;
    faulted_ = slots[slot_].Faulted.load();
    slots[slot_].End.store(0);
    slots[slot_].Begin.store(0);
    slots[slot_].Taken.store(false);
    slot_ = -1;
}

MappingGuard::~MappingGuard() {
    Release();
}

}  // namespace tz
