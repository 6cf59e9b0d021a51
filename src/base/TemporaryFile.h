#pragma once

#include <string>

#include "base/Status.h"

namespace tz {

// The temporary file an atomic write fills before it is renamed over `target`: created beside
// the target as "NAME.tmp-XXXXXX", with NAME cut (at a whole UTF-8 character) so that the name
// fits the 255 bytes a file system allows. While it is open it holds an exclusive lock (where
// the file system has locks), and it is removed when the process is ended by SIGINT, SIGTERM or
// SIGHUP (for signals the program leaves at their default). Temporaries of the same target
// whose writer died without cleaning up (SIGKILL, a power cut) hold no lock; Create removes
// them first.
class TemporaryFile {
  public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Makes the file; fails, leaving nothing behind, with the system's reason.
    Status Create(const std::string& target);
    // A descriptor of its own for writing; the caller closes it.
    int OpenForWriting() const;
    const std::string& Name() const { return name_; }
    // Renames the file over `target`; it is then no longer removed.
    bool RenameOver(const std::string& target);

  private:
    void Discard();

    std::string name_;
    int lock_ = -1;  // open until the file is renamed or removed: the lock says it is in use
    int slot_ = -1;  // its place among the names removed on a signal
};

// The name of the temporary files of `target` without the six random characters: the target's
// name cut to fit, then ".tmp-".
std::string TemporaryPrefix(const std::string& target);

}  // namespace tz
