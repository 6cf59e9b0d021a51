#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Status.h"

namespace tz {

// Files larger than this are not taken for INI files: they read as empty and are never rewritten.
constexpr int64_t kMaxIniFileBytes = 16 * 1024 * 1024;

// An INI document: key=value lines under [Section] headers, UTF-8 text. Sections and keys compare
// without regard to ASCII case; spaces around names and values are ignored. Lines that are neither
// a header nor a key line (comments, blank lines, damaged text) are kept as they are, so writing a
// value changes only that value's line. When a section or key occurs twice, the first one counts.
//
// Value encodings shared by the settings and project files: booleans are written "1"/"0" and read
// as integers (non-zero is true); integers are written in decimal and read in decimal or, after
// "$" or "0x", in hexadecimal; a text that is not an integer gives the caller's default.
class IniFile {
  public:
    IniFile() = default;
    // A document from text in memory; never fails (lines it does not understand are kept).
    static IniFile FromText(std::string_view text);

    // Reads a file. A missing file gives an empty document and NotFound; an unreadable or too
    // large one an empty document and Unreadable or TooLarge.
    Status Load(const std::string& path);
    // Writes the document whole or not at all (an existing file is never left half written).
    Status Save(const std::string& path) const;
    // The document as it would be written.
    std::string Text() const;

    bool HasSection(std::string_view section) const;
    // The value of a key, or nothing when the section or key is absent.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    // Every key of a section with its value, in file order.
    std::vector<std::pair<std::string, std::string>> Keys(std::string_view section) const;

    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& fallback) const;
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Replaces the key's line, or adds the key at the end of its section, or adds the section at
    // the end of the document. Names and values that would break the line structure (line breaks,
    // NUL, "=" in a key, "]" in a section) are refused with InvalidArgument and change nothing.
    Status WriteString(std::string_view section, std::string_view key, std::string_view value);
    Status WriteInteger(std::string_view section, std::string_view key, int value);
    Status WriteBool(std::string_view section, std::string_view key, bool value);

  private:
    struct Line {
        std::string raw;  // as in the file, without the line feed
        enum class Kind { Other, Section, Key } kind = Kind::Other;
        std::string name;   // section or key name
        std::string value;  // key lines only
    };
    static Line ParseLine(std::string raw);
    // Index of the section's header line, or npos.
    size_t FindSection(std::string_view section) const;
    // Index of the key's line inside the section whose header is at `header`, or npos.
    size_t FindKey(size_t header, std::string_view key) const;
    // Index one past the section's last non-blank line.
    size_t SectionEnd(size_t header) const;
    // A line made of `parts`, ended as the file's lines are.
    std::string NewLine(std::initializer_list<std::string_view> parts) const;

    std::vector<Line> lines_;
    bool crlf_ = false;  // lines end with CR LF; new lines follow the file's style
};

// The integer encoding of INI values: optional sign, then decimal digits, or hexadecimal digits
// after "$" or "0x"; a value beyond 32 bits gives the nearest 32-bit value. Nothing for any
// other text.
std::optional<int> ParseIniInteger(std::string_view text);

// Reads the file (missing: empty), lets `edit` change the document and saves it. A file that
// exists but cannot be read, or an edit that fails, leaves the file untouched.
Status EditIniFile(const std::string& path, const std::function<Status(IniFile&)>& edit);

}  // namespace tz
