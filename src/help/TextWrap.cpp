#include "help/TextWrap.h"

#include <cstddef>
#include <vector>

#include "base/TextUtil.h"

namespace tz {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The paragraphs of `text`: the pieces between line breaks. A final line break adds none.
std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            paragraphs.push_back(text.substr(start));
            break;
        }
        paragraphs.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return paragraphs;
}

// Lays a word that is wider than a line over as many lines as it needs, character by character
// (at least one character a line). Returns the number of lines it starts beyond the current one
// and sets `lastWidth` to the width of its last piece.
int BreakLongWord(std::string_view word, int width, const MeasureText& measure, int& lastWidth) {
    int extraLines = 0;
    size_t pieceStart = 0;
    size_t pieceEnd = NextCharacterEnd(word, 0);
    while (pieceEnd < word.size()) {
        const size_t next = NextCharacterEnd(word, pieceEnd);
        if (measure(word.substr(pieceStart, next - pieceStart)) > width) {
            ++extraLines;
            pieceStart = pieceEnd;
        }
        pieceEnd = next;
    }
    lastWidth = measure(word.substr(pieceStart));
    return extraLines;
}

int ParagraphLines(std::string_view paragraph, int width, const MeasureText& measure) {
    int lines = 1;
    int lineWidth = 0;
    int blankWidth = 0;  // blanks seen since the last word
    bool lineHasWord = false;
    size_t pos = 0;
    while (pos < paragraph.size()) {
        size_t end = pos;
        const bool blank = IsBlank(paragraph[pos]);
        while (end < paragraph.size() && IsBlank(paragraph[end]) == blank)
            ++end;
        const std::string_view run = paragraph.substr(pos, end - pos);
        pos = end;
        if (blank) {
            blankWidth += measure(run);
            continue;
        }
        const int wordWidth = measure(run);
        if (lineWidth + blankWidth + wordWidth <= width) {
            lineWidth += blankWidth + wordWidth;
        } else {
            if (lineHasWord) ++lines;  // the word moves to a new line; the blanks vanish
            if (wordWidth <= width) {
                lineWidth = wordWidth;
            } else {
                lines += BreakLongWord(run, width, measure, lineWidth);
            }
        }
        blankWidth = 0;
        lineHasWord = true;
    }
    return lines;
}

}  // namespace

int CountWrappedLines(std::string_view text, int width, const MeasureText& measure) {
    int lines = 0;
    for (std::string_view paragraph : Paragraphs(text))
        lines += ParagraphLines(paragraph, width, measure);
    return lines;
}

}  // namespace tz
