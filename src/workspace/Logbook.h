#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tz {

// The growing text of actions and results. Lines are only ever appended; the window observes
// new lines to show them.
class Logbook {
  public:
    Logbook();
    void Add(const std::string& line);
    const std::vector<std::string>& Lines() const { return lines_; }
    // Called with every new line; one observer (the Logbook page, or stdout in the tool).
    void SetObserver(std::function<void(const std::string&)> observer);

  private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> observer_;
};

}  // namespace tz
