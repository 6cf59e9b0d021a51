#pragma once

#include <string>

namespace tz {

// A folder made from `pattern`, a path ending in "XXXXXX" that the system fills in (mkdtemp);
// Path() is empty when it could not be made. It is removed with its content when the object
// goes, unless it was kept.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(std::string pattern);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The folder stays (it was renamed into place, or moved back).
    void Keep() { path_.clear(); }

  private:
    std::string path_;
};

}  // namespace tz
