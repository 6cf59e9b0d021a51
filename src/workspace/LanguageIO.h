#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Status.h"
#include "lang/LanguageFile.h"
#include "lang/Texts.h"
#include "workspace/Workspace.h"

namespace tz {

// The languages of the program: the files of LanguagesFolder and the one LanguageName names.

constexpr size_t kMaxLanguageFiles = 26;

// LanguagesFolder + "/" + LanguageName + ".lan".
std::string LanguageFilePath(const Workspace& ws);

// Replaces every entry of the process-wide tables with the current language's texts; messages
// the file lacks are the built-in English ones. Putting them on the windows' controls is the
// window program's step after this one. A language that cannot be used (no plain name, a file
// that cannot be read, or one without a single interface text) gives the built-in English texts
// and NotFound with the file's path as its message, so the program never shows empty captions.
Status LoadLanguage(const Workspace& ws);

// What the Language list of the Preferences page shows: up to 26 language files, sorted by
// name (letter case aside), their names without ".lan" as list entries, and the position of the
// entry that equals LanguageName exactly (none when no entry does, so that choosing any entry
// switches to it).
struct LanguageList {
    std::vector<std::string> Files;  // "German.lan"
    std::vector<std::string> Names;  // "German"
    std::optional<size_t> Selected;
};

// Lists the ".lan" files of LanguagesFolder into `list`. When there is none, writes the built-in
// English file as "Default.lan" and lists that alone. The folder itself is never created: when
// Default.lan cannot be written the list stays empty and the failure is returned.
Status ListLanguages(const Workspace& ws, LanguageList& list);

// Stores one setting (section, key, text) in the settings file; must be callable.
using SettingWriter = std::function<Status(const std::string& section, const std::string& key,
                                           const std::string& value)>;

// Switches to the language of the chosen list entry: LanguageName := entryName, stored as the
// setting Language of section Settings, then LoadLanguage; `applyTexts` (may be empty) puts the
// new texts on the windows. The outcome tells, with interface text 200, that a restart completes
// the switch (before it, a warning says when the language could not be used and English is
// shown). The language is switched even when the setting cannot be written; that failure is
// returned.
// An empty entryName (no entry selected) changes nothing and gives InvalidArgument.
Status SelectLanguage(Workspace& ws, const std::string& entryName,
                      const SettingWriter& writeSetting, const std::function<void()>& applyTexts);

}  // namespace tz
