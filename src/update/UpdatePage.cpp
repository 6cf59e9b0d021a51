/*
 * Turns the text of the update information page into an UpdateInfo and answers the update window's
 * questions about it. ParseUpdatePage cuts the page into lines for ReadLine, which locates the
 * name and value runs with SkipCharacters and QuotedRun and passes them to StoreValue. StoreValue
 * writes the matching field, so a later line overwrites an earlier one of the same name. The
 * remaining functions only read the finished UpdateInfo.
 */
#include "update/UpdatePage.h"

#include <array>
#include <optional>

#include "base/TextUtil.h"
#include "update/Version.h"

namespace tz {
namespace {

constexpr std::string_view kNameMarker = "META NAME";
constexpr std::string_view kContentMarker = "CONTENT=";
// Both offsets count characters from the start of the marker and skip whatever stands there, so in
// `META NAME="mxVersion"` the name starts on the m of mxVersion; other spacing or quoting shifts
// that start.
constexpr size_t kNameOffset = 11;    // past META NAME="
constexpr size_t kContentOffset = 9;  // past CONTENT="
constexpr size_t kValueWindow = 255;  // characters searched for the closing quote

// The byte position `count` characters after `start`.
size_t SkipCharacters(std::string_view line, size_t start, size_t count) {
    for (; count > 0 && start < line.size(); --count)
        start = NextCharacterEnd(line, start);
    // When the line ends first, the characters still to skip are added as bytes, giving a position
    // past the end; QuotedRun then finds nothing and the line defines no value.
    return start + count;
}

// The text from byte `start` up to the next double quote among the following 255 characters;
// nothing when there is none.
std::optional<std::string_view> QuotedRun(std::string_view line, size_t start) {
    size_t end = start;
    // The window counts characters, not bytes: a quote on the 256th character after start is not
    // seen.
    for (size_t count = 0; count < kValueWindow && end < line.size(); ++count) {
        if (line[end] == '"') return line.substr(start, end - start);
        end = NextCharacterEnd(line, end);
    }
    return std::nullopt;
}

size_t FindIgnoringCase(std::string_view text, std::string_view word) {
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (EqualsIgnoringCase(text.substr(i, word.size()), word)) return i;
    }
    return std::string_view::npos;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so text just written is never scanned again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void StoreValue(UpdateInfo& info, std::string_view name, std::string_view value) {
    static const std::array<std::pair<std::string_view, std::string UpdateInfo::*>, 11> kFields{{
        {"mxProduct", &UpdateInfo::Product},
        {"mxClientSideName", &UpdateInfo::ClientSideName},
        {"mxVersion", &UpdateInfo::Version},
        {"mxDownload", &UpdateInfo::Download},
        {"mxChanges", &UpdateInfo::Changes},
        {"mxChanges2", &UpdateInfo::Changes2},
        {"mxChanges3", &UpdateInfo::Changes3},
        {"mxRunParameters", &UpdateInfo::RunParameters},
        {"mxRedirection", &UpdateInfo::Redirection},
        {"mxAuthor", &UpdateInfo::Author},
        {"mxEmail", &UpdateInfo::Email},
    }};
    for (const auto& [tag, field] : kFields) {
        if (name != tag) continue;
        info.*field = std::string(value);
        if (field == &UpdateInfo::Download)
            info.Download = ReplaceAll(std::move(info.Download), "http://", "https://");
    }
}

void ReadLine(UpdateInfo& info, std::string_view line) {
    const size_t nameAt = line.find(kNameMarker);
    if (nameAt == std::string_view::npos) return;
    // CONTENT= is searched from the start of the line, so it may stand before or after the name.
    const size_t contentAt = FindIgnoringCase(line, kContentMarker);
    if (contentAt == std::string_view::npos) return;
    const std::optional<std::string_view> name =
        QuotedRun(line, SkipCharacters(line, nameAt, kNameOffset));
    const std::optional<std::string_view> value =
        QuotedRun(line, SkipCharacters(line, contentAt, kContentOffset));
    if (name && value) StoreValue(info, *name, *value);
}

}  // namespace

UpdateInfo ParseUpdatePage(std::string_view page) {
    UpdateInfo info;
    size_t start = 0;
    while (start < page.size()) {
        size_t end = page.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = page.size();
        ReadLine(info, page.substr(start, end - start));
        start = end + (page.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return info;
}

bool UpdateInfoReceived(const UpdateInfo& info) {
    return !info.Product.empty() && !info.Version.empty();
}

const std::string& ChangesTextFor(const UpdateInfo& info, std::string_view installed) {
    if (installed == "2.0.3.8") return info.Changes3;
    if (installed == "2.0.3.7") return info.Changes2;
    return info.Changes;
}

bool UpdateOffered(const UpdateInfo& info, std::string_view installed) {
    return UpdateInfoReceived(info) && IsNewerVersion(installed, info.Version);
}

}  // namespace tz
