/*
 * Builds the memory panel's text from /proc. ProcFieldBytes finds a "Name: N kB" line and returns
 * its value in bytes, and Megabytes rounds bytes to whole MiB. ShowMemoryFigures reads both
 * figures only when the front end shows the panel.
 */
#include "workspace/MemoryFigures.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "base/FrontEnd.h"
#include "base/Rounding.h"

namespace tz {
namespace {

int64_t Megabytes(uint64_t bytes) {
    // Divides by 1048576 and rounds halves to even, so 1572864 bytes (1.5 MiB) gives 2.
    return RoundHalfEven(static_cast<double>(bytes) / 1048576.0);
}

std::string ReadWholeFile(const char* path) {
    // A file that cannot be read gives an empty text, for which ProcFieldBytes returns nothing.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string MemoryFiguresText(uint64_t workingSetBytes, uint64_t availableBytes) {
    return std::to_string(Megabytes(workingSetBytes)) + " / " +
           std::to_string(Megabytes(availableBytes)) + " MB";
}

std::optional<uint64_t> ProcFieldBytes(std::string_view procText, std::string_view name) {
    size_t at = 0;
    while (at < procText.size()) {
        size_t end = procText.find('\n', at);
        if (end == std::string_view::npos) end = procText.size();
        std::string_view line = procText.substr(at, end - at);
        at = end + 1;
        // The name must be followed directly by a colon, so a longer name that shares its prefix
        // is skipped.
        if (!line.starts_with(name) || line.substr(name.size(), 1) != ":") continue;
        line.remove_prefix(name.size() + 1);
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        uint64_t kilobytes = 0;
        const auto [rest, error] =
            std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        // A malformed number, or a count that would overflow when multiplied by 1024, gives
        // nothing.
        if (error != std::errc() || kilobytes > UINT64_MAX / 1024) return std::nullopt;
        // Exactly " kB" must follow the number, so "VmRSS:   2048 kB" gives 2097152 bytes.
        if (std::string_view(rest, line.data() + line.size()) != " kB") return std::nullopt;
        return kilobytes * 1024;
    }
    return std::nullopt;
}

std::optional<uint64_t> AvailableMemoryBytes() {
    return ProcFieldBytes(ReadWholeFile("/proc/meminfo"), "MemAvailable");
}

void ShowMemoryFigures(FrontEnd& frontEnd) {
    if (!frontEnd.ShowsMemoryPanel()) return;  // reading the figures takes a while
    const uint64_t working =
        ProcFieldBytes(ReadWholeFile("/proc/self/status"), "VmRSS").value_or(0);
    const uint64_t available = AvailableMemoryBytes().value_or(0);
    frontEnd.SetMemoryText(MemoryFiguresText(working, available));
}

}  // namespace tz
