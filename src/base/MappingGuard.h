#pragma once

#include <cstddef>

namespace tz {

// Keeps a read-only file mapping from killing the process when the file shrinks under it (another
// program truncates or rewrites it): a page past the file's new end, whose reading would raise
// SIGBUS, is replaced by a page of zeros and the guard notes it, so the reader goes on with
// wrong bytes instead of dying, and asks Faulted() when it is done.
//
// The first guard installs a process-wide SIGBUS handler; faults outside every guarded range go
// on to the handler that was there before (by default the process ends as it would have).
class MappingGuard {
  public:
    MappingGuard() = default;
    ~MappingGuard();
    MappingGuard(const MappingGuard&) = delete;
    MappingGuard& operator=(const MappingGuard&) = delete;

    // Guards the mapped range [begin, begin + size). False, guarding nothing, when too many
    // ranges are guarded at once or the handler cannot be installed. Call at most once.
    bool Guard(const void* begin, size_t size);

    // Whether a page of the range was replaced by zeros.
    bool Faulted() const;

    // Stops guarding; to be called before the range is unmapped, so that a fault in a mapping
    // made later at the same place is not taken for one of ours. The destructor calls it.
    void Release();

  private:
    int slot_ = -1;
    bool faulted_ = false;
};

}  // namespace tz
