// Settings and project files: the INI reader on arbitrary text. Every section and key it finds must
// read back, unchanged text must be written back byte for byte, and a value written must read
// back as written while the other keys keep theirs.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "base/IniFile.h"
#include "base/TextUtil.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kKey = "LibraryFile";
constexpr std::string_view kValue = "/home/user/Libraries/Food 1250.tlc";

void ReadEveryKey(const tz::IniFile& ini, std::string_view section) {
    for (const auto& [key, value] : ini.Keys(section)) {
        const std::optional<std::string> read = ini.Read(section, key);
        tz::fuzz::Require(read.has_value(), "a listed key does not read");
        ini.ReadInteger(section, key, 0);
        ini.ReadBool(section, key, false);
        tz::ParseIniInteger(value);
    }
}

// Section names of the document, taken from its header lines as the reader sees them.
std::vector<std::string> SectionsOf(std::string_view text) {
    std::vector<std::string> sections;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const size_t open = line.find('[');
        const size_t close = line.find(']');
        if (open != std::string_view::npos && close != std::string_view::npos && open < close)
            sections.emplace_back(line.substr(open + 1, close - open - 1));
        start = end + 1;
    }
    return sections;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tz::IniFile ini = tz::IniFile::FromText(text);
    const std::string written = ini.Text();
    // Only a missing last line feed may be added.
    tz::fuzz::Require(written == text || written == std::string(text) + "\n",
                      "an unchanged document is not written back as it was read");

    for (const std::string& section : SectionsOf(text)) {
        if (ini.HasSection(section)) ReadEveryKey(ini, section);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const auto& [key, value] : ini.Keys(kSection)) {
        if (!tz::EqualsIgnoringCase(key, kKey)) before.emplace_back(key, ini.Read(kSection, key));
    }
    if (!ini.WriteString(kSection, kKey, kValue).ok()) return 0;
    tz::fuzz::Require(ini.ReadString(kSection, kKey, "") == kValue,
                      "a written value does not read back");
    for (const auto& [key, value] : before) {
        tz::fuzz::Require(ini.Read(kSection, key) == value, "writing a value changed another key");
    }
    return 0;
}
