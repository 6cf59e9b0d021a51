#pragma once

#include <functional>
#include <string_view>

namespace tz {

// Width in pixels of a piece of text (a word, a run of blanks, a part of a word) in the font
// the text is shown in. The window passes its font's metrics; tests pass a fixed-width measure.
using MeasureText = std::function<int(std::string_view)>;

// The number of lines `text` occupies as plain text word-wrapped to `width` pixels, as a
// multi-line text control shows it. Line breaks (CR LF, LF or CR) end a line; a final line break
// starts no further line; an empty text has 0 lines and an empty line counts 1. Lines break
// between words, before the next word that would overflow; blanks at a break take no room; a
// word wider than the whole line is broken between its characters.
int CountWrappedLines(std::string_view text, int width, const MeasureText& measure);

}  // namespace tz
