/*
 * Installs itself as the workspace's front end while alive and restores the previous one on
 * destruction, joining the texts it collects with newlines.
 */
#include "workspace/CollectedMessages.h"

namespace tz {

CollectedMessages::CollectedMessages(Workspace& ws) : ws_(ws), previous_(*ws.Front) {
    ws_.Front = this;
}

CollectedMessages::~CollectedMessages() {
    ws_.Front = &previous_;
}

void CollectedMessages::Add(const std::string& text) {
    if (!text_.empty()) text_ += "\n";
    text_ += text;
}

}  // namespace tz
