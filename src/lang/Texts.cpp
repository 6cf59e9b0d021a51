/*
 * Holds the one process-wide set of text tables and looks up entries in it by number. Texts()
 * returns a function-local static that the language loader fills and that every lookup reads. Each
 * lookup casts its enum or number to an index and goes through Entry, which gives an empty text
 * outside 1..kTextEntries.
 */
#include "lang/Texts.h"

namespace tz {
namespace {

const std::string& Entry(const TextTable& table, int n) {
    // Numbers 0 and 251 still get a valid reference, which lives as long as the program.
    static const std::string empty;
    return (n >= 1 && n <= kTextEntries) ? table[n] : empty;
}

}  // namespace

TextTables& Texts() {
    static TextTables tables;
    return tables;
}

const std::string& InterfaceText(TextId id) {
    return Entry(Texts().InterfaceTexts, static_cast<int>(id));
}
const std::string& TooltipText(int n) {
    return Entry(Texts().TooltipTexts, n);
}
const std::string& InformationText(int n) {
    return Entry(Texts().InformationTexts, n);
}
const std::string& MessageText(Message m) {
    return Entry(Texts().MessageTexts, static_cast<int>(m));
}

const std::string& ReportText(Report r) {
    return Entry(Texts().ReportTexts, static_cast<int>(r));
}

const std::string& PosterText(Poster p) {
    return Entry(Texts().PosterTexts, static_cast<int>(p));
}

}  // namespace tz
