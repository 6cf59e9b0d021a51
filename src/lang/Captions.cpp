/*
 * Builds display captions from text, either padded with one blank at each end or with a colon
 * appended.
 */
#include "lang/Captions.h"

namespace tz {

std::string PadCaption(std::string_view text) {
    std::string caption = " ";
    caption += text;
    caption += ' ';
    return caption;
}

std::string ColonCaption(std::string_view text) {
    std::string caption(text);
    caption += ':';
    return caption;
}

}  // namespace tz
