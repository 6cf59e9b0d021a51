/*
 * Loads, lists and switches the interface language. LoadLanguage parses the built-in English text
 * as a fallback, reads the named .lan file and installs the result in Texts(). ListLanguages scans
 * the languages folder and writes a Default.lan when it finds none. SelectLanguage stores the
 * choice, reloads the texts, lets the caller apply them and adds the notices for the user.
 */
#include "workspace/LanguageIO.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/AtomicFile.h"
#include "base/TextUtil.h"
#include "lang/DefaultEnglish.h"
#include "lang/NoticeText.h"

namespace tz {
namespace {

// Entries 1..entries of a section the file lacks (or lacks some of) take the English text.
void FillFromEnglish(TextTable& table, const TextTable& english, int entries) {
    for (int key = 1; key <= entries; ++key)
        if (table[key].empty()) table[key] = english[key];
}

}  // namespace

std::string LanguageFilePath(const Workspace& ws) {
    return ws.LanguagesFolder + "/" + ws.LanguageName + ".lan";
}

Status LoadLanguage(const Workspace& ws) {
    const TextTables english = ParseLanguageText(DefaultEnglishFile());
    // A name that IsPlainLanguageName rejects is not read at all; its empty tables count as
    // unusable below.
    TextTables tables = IsPlainLanguageName(ws.LanguageName)
                            ? ReadLanguageFile(LanguageFilePath(ws))
                            : TextTables{};
    // One non-empty interface text is enough for the file to count as usable.
    const bool usable = std::any_of(tables.InterfaceTexts.begin(), tables.InterfaceTexts.end(),
                                    [](const std::string& text) { return !text.empty(); });
    if (!usable) {
        // Empty captions would leave a window nobody can use.
        Texts() = english;
        // English is installed even though NotFound is returned, so the program keeps usable
        // captions either way.
        return Status::Error(ErrorKind::NotFound, LanguageFilePath(ws));
    }
    // Files written before the [messages], [report] and [poster] sections existed still get
    // every text.
    FillFromEnglish(tables.MessageTexts, english.MessageTexts, kMessageEntries);
    FillFromEnglish(tables.ReportTexts, english.ReportTexts, kReportEntries);
    FillFromEnglish(tables.PosterTexts, english.PosterTexts, kPosterEntries);
    Texts() = std::move(tables);
    return Status::Ok();
}

Status ListLanguages(const Workspace& ws, LanguageList& list) {
    namespace fs = std::filesystem;
    list = {};
    std::vector<std::string> names;
    std::error_code ec;
    // Iteration stops at the first error, so a missing folder yields no names.
    for (fs::directory_iterator it(ws.LanguagesFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // The length check excludes a file named just ".lan". An error while reading the entry's
        // type counts as not a regular file.
        if (name.size() > 4 && name.ends_with(".lan") && it->is_regular_file(typeError))
            names.push_back(name.substr(0, name.size() - 4));
    }
    if (names.empty()) {
        // With no language files, the built-in English is written as Default.lan and listed alone.
        const Status written =
            WriteFileAtomically(ws.LanguagesFolder + "/Default.lan", DefaultEnglishFile());
        if (!written) return written;
        names = {"Default"};
    }
    // Sorting ignores ASCII case, with byte order breaking ties, so "english" and "English" always
    // come in the same order.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string lowerA = AsciiLowerCase(a), lowerB = AsciiLowerCase(b);
        return lowerA != lowerB ? lowerA < lowerB : a < b;
    });
    names.resize(std::min(names.size(), kMaxLanguageFiles));
    for (const std::string& name : names) {
        // Selected keeps its default when the current language is not among the listed names.
        if (name == ws.LanguageName) list.Selected = list.Names.size();
        list.Files.push_back(name + ".lan");
        list.Names.push_back(name);
    }
    return Status::Ok();
}

Status SelectLanguage(Workspace& ws, const std::string& entryName,
                      const SettingWriter& writeSetting, const std::function<void()>& applyTexts) {
    if (entryName.empty()) return Status::Error(ErrorKind::InvalidArgument, "no language selected");
    ws.LanguageName = entryName;
    // The setting is stored before loading, and a failed load does not undo it.
    const Status stored = writeSetting("Settings", "Language", entryName);
    const Status loaded = LoadLanguage(ws);
    if (applyTexts) applyTexts();
    // The write's status is returned. A failed load adds a warning with the load message, and the
    // restart information is added in every case.
    Status switched = stored;
    if (!loaded)
        switched.Tell(
            Notice::Warning().Add(Numbered(Message::LanguageNotRead)).AddDetail(loaded.message()));
    return switched.Tell(Notice::Information().Add(Numbered(TextId::RestartForLanguage)));
}

}  // namespace tz
