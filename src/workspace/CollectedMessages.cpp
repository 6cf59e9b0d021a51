#include "workspace/CollectedMessages.h"

namespace tz {

CollectedMessages::CollectedMessages() : previous_(CurrentFrontEnd()) {
    InstallFrontEnd(this);
}

CollectedMessages::~CollectedMessages() {
    InstallFrontEnd(&previous_);
}

void CollectedMessages::Add(const std::string& text) {
    if (!text_.empty()) text_ += "\n";
    text_ += text;
}

}  // namespace tz
