#pragma once

#include <string>
#include <string_view>

namespace tz {

// Group-box captions get a blank on either side, so the frame line does not touch the text.
std::string PadCaption(std::string_view text);

// Labels that name a value get a colon appended ("Product name:").
std::string ColonCaption(std::string_view text);

}  // namespace tz
