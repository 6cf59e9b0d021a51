/*
 * Turns a language file into six tables of numbered texts. ReadLanguageFile checks the file size,
 * reads all the bytes, has DecodeLanguageBytes turn them into UTF-8 and hands the text to
 * ParseLanguageText. The parser walks the text line by line and carries the current section, as a
 * table index, from one line to the next. A bitset per table records which keys have been given,
 * so the first entry of a key wins. Each entry's text is trimmed, stripped of one pair of quotes
 * and cut to kMaxTextLength characters before it is stored.
 */
#include "lang/LanguageFile.h"

#include <array>
#include <bitset>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/TextUtil.h"
#include "lang/TextDecoding.h"

namespace tz {
namespace {

// A language file holds at most 750 texts of 2047 characters; anything far beyond that is not a
// language file and is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Only spaces and tabs count as blanks. A line of blanks alone gives an empty view, and "  a b\t"
// gives "a b".
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Index of the table a section fills, or -1 for a section the program does not read.
int TableOfSection(std::string_view name) {
    // The order must match the cases of TableAt: interface is 0 and poster is 5. The comparison
    // ignores case, so "Interface" also gives 0.
    static constexpr std::array<std::string_view, 6> kSections = {
        "interface", "tooltips", "information", "messages", "report", "poster"};
    for (size_t i = 0; i < kSections.size(); ++i)
        if (EqualsIgnoringCase(name, kSections[i])) return static_cast<int>(i);
    return -1;
}

// The key as a number 1..250, or 0 when it is not one ("007", "+7", "251", "x").
int ParseKey(std::string_view key) {
    // An empty key, one of more than three digits or one with a leading zero is refused here. A
    // sign or letter is refused by the digit test below.
    if (key.empty() || key.size() > 3 || key[0] == '0') return 0;
    int value = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    // At most three digits cannot overflow an int. "251" reaches 251 here, which is above
    // kTextEntries, so it gives 0.
    return value <= kTextEntries ? value : 0;
}

// The text is valid UTF-8, so characters are counted by their lead bytes.
std::string CutToLength(std::string_view text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) are skipped, so only the first byte of each character is
        // counted.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The cut falls just before the lead byte of character 2048, so a multi-byte character is
        // never split.
        if (++characters > kMaxTextLength) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

std::string EntryText(std::string_view raw) {
    std::string_view text = Trim(raw);
    // Quotes go only when both ends carry the same quote and there are at least two characters, so
    // a lone '"' stays. Blanks inside the quotes survive, because the trim comes first: "\" a \""
    // gives " a ".
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return CutToLength(text);
}

TextTable& TableAt(TextTables& tables, int index) {
    switch (index) {
        case 0:
            return tables.InterfaceTexts;
        case 1:
            return tables.TooltipTexts;
        case 2:
            return tables.InformationTexts;
        case 3:
            return tables.MessageTexts;
        case 4:
            return tables.ReportTexts;
        // The default case takes index 5; callers pass only 0..5 from TableOfSection.
        default:
            return tables.PosterTexts;
    }
}

// Splits at CR LF, LF or a lone CR.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        visit(text.substr(0, end));
        if (end == std::string_view::npos) break;
        // CR LF is consumed as one break, so it produces no empty line between. A terminator at
        // the very end empties the text and ends the loop without visiting an empty line.
        const size_t next = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
                                ? end + 2
                                : end + 1;
        text.remove_prefix(next);
    }
}

}  // namespace

TextTables ParseLanguageText(std::string_view text) {
    TextTables tables;
    // Each bitset is indexed by the key itself; bit 0 stays unused.
    std::array<std::bitset<kTextEntries + 1>, 6> seen;
    // The value -1 makes lines before the first header, and lines under an unknown header, count
    // for nothing.
    int section = -1;
    ForEachLine(text, [&](std::string_view rawLine) {
        const std::string_view line = Trim(rawLine);
        if (line.starts_with('[')) {
            // Without a "]" the count becomes npos - 1, so the rest of the line is taken as the
            // name. "[]" gives an empty name and so -1.
            section = TableOfSection(Trim(line.substr(1, line.find(']') - 1)));
            return;
        }
        const size_t equals = line.find('=');
        if (section < 0 || equals == std::string_view::npos) return;
        const int key = ParseKey(Trim(line.substr(0, equals)));
        // The seen bit rather than an empty table entry marks a key as taken, so "5=" followed by
        // "5=x" keeps the empty text.
        if (key == 0 || seen[section][key]) return;
        seen[section][key] = true;
        // Only the first "=" splits the line, so "3=a=b" stores "a=b".
        TableAt(tables, section)[key] = EntryText(line.substr(equals + 1));
    });
    return tables;
}

TextTables ReadLanguageFile(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and gives empty tables. The size limit is checked before anything is
    // read into memory.
    if (ec || size > kMaxFileBytes) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // Binary mode keeps the CR bytes and the byte-order mark for the decoder and the line
    // splitter.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {};
    return ParseLanguageText(DecodeLanguageBytes(bytes));
}

bool IsPlainLanguageName(std::string_view name) {
    // The view is built with an explicit length of 3, so the NUL belongs to the set; a plain
    // literal would end before it. The ".." test also refuses names such as "a..b".
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace tz
