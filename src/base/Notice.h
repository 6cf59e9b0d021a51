#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tz {

// A text of the language file, by section and number. The core names texts this way and the
// front end looks them up when it shows them, in the language of that moment.
enum class TextSection : unsigned char { Interface, Messages, Report, Poster };

struct TextNumber {
    TextSection Section = TextSection::Interface;
    int Number = 0;
};

// One message box the user is to see: a warning or an information, in lines. A line is a text
// of the language file followed by a detail the program worked out (a file name, a figure, a
// reason), or such a detail alone.
class Notice {
  public:
    enum class Kind : unsigned char { Warning, Information };
    struct Line {
        std::optional<TextNumber> Text;
        std::string Detail;
    };

    static Notice Warning() { return Notice(Kind::Warning); }
    static Notice Information() { return Notice(Kind::Information); }

    Notice& Add(TextNumber text, std::string detail = {}) {
        lines_.push_back({text, std::move(detail)});
        return *this;
    }
    Notice& AddDetail(std::string detail) {
        lines_.push_back({std::nullopt, std::move(detail)});
        return *this;
    }
    Notice& AddLinesOf(const Notice& other) {
        lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end());
        return *this;
    }

    Kind kind() const { return kind_; }
    const std::vector<Line>& lines() const { return lines_; }

  private:
    explicit Notice(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::vector<Line> lines_;
};

}  // namespace tz
