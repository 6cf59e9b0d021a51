#pragma once

#include <functional>

class QGroupBox;

namespace tz {

// Gives a group box its help mark: a question mark at the left of its caption, the hand cursor
// while the pointer is over it, and `open` called for a mouse press on the caption strip.
// The same for the groups of every window.
void AttachGroupHelp(QGroupBox* group, std::function<void(QGroupBox*)> open);

}  // namespace tz
