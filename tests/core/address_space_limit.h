// A limit on this process's address space, for tests that show a job stays within it.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace tz::testing {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// While it lives, this process's address space is limited to what it uses now and
// `spareKilobytes` more (the soft limit only, so that it can be put back).
class AddressSpaceLimit {
  public:
    explicit AddressSpaceLimit(long long spareKilobytes) {
        std::ifstream status("/proc/self/status");
        long long kilobytes = 0;
        for (std::string word; status >> word;)
            if (word == "VmSize:") status >> kilobytes;
        if (kilobytes == 0 || getrlimit(RLIMIT_AS, &old_) != 0) return;
        rlimit limit = old_;
        limit.rlim_cur = rlim_t(kilobytes + spareKilobytes) * 1024;
        set_ = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() {
        if (set_) setrlimit(RLIMIT_AS, &old_);
    }
    bool Set() const { return set_; }

  private:
    rlimit old_{};
    bool set_ = false;
};

}  // namespace tz::testing
