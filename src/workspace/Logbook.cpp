/*
 * Keeps the Logbook's lines in order after a title line, and hands each new line to the one
 * observer once it is stored.
 */
#include "workspace/Logbook.h"

#include <utility>

namespace tz {

Logbook::Logbook() : lines_{"Log book of actions and commands"} {}

void Logbook::Add(const std::string& line) {
    lines_.push_back(line);
    if (observer_) observer_(line);
}

void Logbook::SetObserver(std::function<void(const std::string&)> observer) {
    observer_ = std::move(observer);
}

}  // namespace tz
