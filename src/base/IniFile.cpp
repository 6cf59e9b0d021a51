/*
 * Parses INI text into Line records that keep each raw line byte for byte beside its kind, name
 * and value, so Text and Save reproduce the file with only edited lines changed. Lookups scan the
 * vector: FindSection finds the first matching header, FindKey scans from it to the next header,
 * and the typed readers go through Read and ParseIniInteger. Writers check names and value, build
 * the new raw text with NewLine and parse it back, so a Line's fields match its raw text.
 * EditIniFile chains Load, an edit callback and Save.
 */
#include "base/IniFile.h"

#include <algorithm>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/AtomicFile.h"
#include "base/TextUtil.h"

namespace tz {
namespace {

constexpr size_t npos = std::string::npos;

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool HasAny(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != npos;
}

// Built with an explicit length of 3 so the NUL byte is part of the set; a plain literal would end
// at it.
const std::string_view kLineBreaks("\r\n\0", 3);

bool ValidSection(std::string_view section) {
    return !section.empty() && Trim(section) == section && !HasAny(section, kLineBreaks) &&
           !HasAny(section, "]");
}

// A key may not start with '[', ';' or '#', because ParseLine would then read its line as a header
// or a comment and the value would be lost.
bool ValidKey(std::string_view key) {
    return !key.empty() && Trim(key) == key && !HasAny(key, kLineBreaks) && !HasAny(key, "=") &&
           key.front() != '[' && key.front() != ';' && key.front() != '#';
}

}  // namespace

IniFile::Line IniFile::ParseLine(std::string raw) {
    Line line;
    line.raw = std::move(raw);
    std::string_view text(line.raw);
    // A CR left by CR LF line ends is not content, but raw keeps it so the line is written back
    // exactly as read.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // Lines with NUL bytes are damage, never data.
    if (text.find('\0') != npos) return line;
    text = Trim(text);
    if (text.empty() || text.front() == ';' || text.front() == '#') return line;
    if (text.front() == '[') {
        const size_t close = text.find(']');
        if (close == npos) return line;
        // Text after ']' is ignored, so "[Main] ; note" is section Main, while "[ ]" trims to an
        // empty name and stays Other.
        line.name = Trim(text.substr(1, close - 1));
        if (!line.name.empty()) line.kind = Line::Kind::Section;
        return line;
    }
    // Only the first '=' splits the line, so "path = a=b" gives key path and value "a=b".
    const size_t equals = text.find('=');
    if (equals == npos) return line;
    line.name = Trim(text.substr(0, equals));
    line.value = Trim(text.substr(equals + 1));
    if (!line.name.empty()) line.kind = Line::Kind::Key;
    return line;
}

IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    // A byte-order mark some editors put in front is not part of the first line's name.
    const std::string_view bom("\xEF\xBB\xBF");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == npos) end = text.size();
        std::string raw(text.substr(start, end - start));
        Line line = ParseLine(raw);
        // The line is parsed again without the mark, but raw keeps it, so Save writes the mark
        // back.
        if (start == 0 && raw.starts_with(bom)) {
            line = ParseLine(raw.substr(bom.size()));
            line.raw = std::move(raw);
        }
        // Only the first line decides the style; an empty text gives no lines and LF endings.
        if (ini.lines_.empty()) ini.crlf_ = !line.raw.empty() && line.raw.back() == '\r';
        ini.lines_.push_back(std::move(line));
        // A final line feed produces no empty last line: "a\n" gives one line, and Text adds the
        // feed back.
        start = end + 1;
    }
    return ini;
}

// Resets the document first, so every failure below leaves it empty.
Status IniFile::Load(const std::string& path) {
    *this = IniFile();
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status state = fs::status(path, ec);
    // A missing file gives NotFound, which EditIniFile accepts as an empty start; the other
    // failures give Unreadable or TooLarge.
    if (state.type() == fs::file_type::not_found) {
        return Status::Error(ErrorKind::NotFound, path + ": no such file");
    }
    if (ec) return Status::Error(ErrorKind::Unreadable, path + ": " + ec.message());
    if (!fs::is_regular_file(state))
        return Status::Error(ErrorKind::Unreadable, path + ": not a file");
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return Status::Error(ErrorKind::Unreadable, path + ": " + ec.message());
    if (size > static_cast<uintmax_t>(kMaxIniFileBytes)) {
        return Status::Error(ErrorKind::TooLarge, path + ": too large for a settings file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Error(ErrorKind::Unreadable, path + ": " + std::strerror(errno));
    std::string text;
    text.reserve(size);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is checked again after reading, because the file may have grown since file_size.
    if (in.bad() || text.size() > static_cast<size_t>(kMaxIniFileBytes)) {
        return Status::Error(ErrorKind::Unreadable, path + ": read failed");
    }
    *this = FromText(text);
    return Status::Ok();
}

std::string IniFile::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.raw;
        text += '\n';
    }
    return text;
}

Status IniFile::Save(const std::string& path) const {
    return WriteFileAtomically(path, Text());
}

size_t IniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Kind::Section && EqualsIgnoringCase(lines_[i].name, section))
            return i;
    }
    return npos;
}

size_t IniFile::FindKey(size_t header, std::string_view key) const {
    for (size_t i = header + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Kind::Section) break;
        if (lines_[i].kind == Line::Kind::Key && EqualsIgnoringCase(lines_[i].name, key)) return i;
    }
    return npos;
}

// Trailing blank lines are not counted. With the header at 0 followed by "a=1", "" and "[B]", the
// end is 2, so a new key goes right after a=1 and the blank line still separates the sections.
size_t IniFile::SectionEnd(size_t header) const {
    size_t end = header + 1;
    for (size_t i = header + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Kind::Section) break;
        if (lines_[i].raw.find_first_not_of(" \t\r") != npos) end = i + 1;
    }
    return end;
}

bool IniFile::HasSection(std::string_view section) const {
    return FindSection(section) != npos;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    const size_t header = FindSection(section);
    if (header == npos) return std::nullopt;
    const size_t at = FindKey(header, key);
    if (at == npos) return std::nullopt;
    return lines_[at].value;
}

std::vector<std::pair<std::string, std::string>> IniFile::Keys(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> keys;
    const size_t header = FindSection(section);
    if (header == npos) return keys;
    for (size_t i = header + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Kind::Section) break;
        if (lines_[i].kind != Line::Kind::Key) continue;
        // Only the first of two equal keys counts, as for Read.
        if (FindKey(header, lines_[i].name) == i)
            keys.emplace_back(lines_[i].name, lines_[i].value);
    }
    return keys;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
    return Read(section, key).value_or(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::string> text = Read(section, key);
    if (!text) return fallback;
    return ParseIniInteger(*text).value_or(fallback);
}

// Any integer counts: "0" is false, "5" or "$1" is true, and "yes" gives the fallback.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    const std::optional<std::string> text = Read(section, key);
    if (!text) return fallback;
    const std::optional<int> number = ParseIniInteger(*text);
    return number ? *number != 0 : fallback;
}

std::string IniFile::NewLine(std::initializer_list<std::string_view> parts) const {
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    if (crlf_) text += '\r';
    return text;
}

Status IniFile::WriteString(std::string_view section, std::string_view key,
                            std::string_view value) {
    // Checked before anything changes, so a refused write leaves the document as it was.
    if (!ValidSection(section) || !ValidKey(key) || HasAny(value, kLineBreaks)) {
        return Status::Error(ErrorKind::InvalidArgument,
                             "cannot write [" + std::string(section) + "] " + std::string(key));
    }
    // The new line is parsed from its own raw text, so its kind, name and value agree with what
    // Save writes.
    Line line = ParseLine(NewLine({key, "=", value}));
    size_t header = FindSection(section);
    if (header == npos) {
        // A new section goes at the very end of the document, followed by its key.
        lines_.push_back(ParseLine(NewLine({"[", section, "]"})));
        lines_.push_back(std::move(line));
        return Status::Ok();
    }
    const size_t at = FindKey(header, key);
    if (at != npos) {
        // Replacing the whole line drops the old line's spacing around the name and value.
        lines_[at] = std::move(line);
    } else {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)),
                      std::move(line));
    }
    return Status::Ok();
}

Status IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

Status IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

// "42" gives 42, "-$1F" gives -31 and "0x10" gives 16, while "" and "12ab" give nothing.
std::optional<int> ParseIniInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("$")) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars takes no sign or prefix of its own here, and all of the text must be digits.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Trailing characters that are not digits, as in "1.5", make the whole text no number.
    if (end != text.data() + text.size()) return std::nullopt;
    // A number of any length is a number: beyond 32 bits it counts as the nearest 32-bit value,
    // so that every reader clamps it into its range alike.
    if (error == std::errc::result_out_of_range) return negative ? INT32_MIN : INT32_MAX;
    if (error != std::errc()) return std::nullopt;
    const int64_t value = negative ? -magnitude : magnitude;
    // Clamping covers values that fit in 64 bits but not in 32: "3000000000" gives 2147483647 and
    // "-3000000000" gives -2147483648.
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

Status EditIniFile(const std::string& path, const std::function<Status(IniFile&)>& edit) {
    IniFile ini;
    const Status loaded = ini.Load(path);
    // A missing file is not an error here: the edit starts from the empty document that Load left.
    if (!loaded && loaded.kind() != ErrorKind::NotFound) return loaded;
    if (Status edited = edit(ini); !edited) return edited;
    return ini.Save(path);
}

}  // namespace tz
