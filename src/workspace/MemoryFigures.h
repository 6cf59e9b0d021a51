#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/FrontEnd.h"

namespace tz {

// The memory panel's text: Format("%d / %d MB", working, available) with both byte counts
// divided by 1048576 and rounded (halves to even). 64-bit throughout, so sizes above 2 GiB show
// in full.
std::string MemoryFiguresText(uint64_t workingSetBytes, uint64_t availableBytes);

// The value of a "Name:   1234 kB" line of /proc/self/status or /proc/meminfo, in bytes.
std::optional<uint64_t> ProcFieldBytes(std::string_view procText, std::string_view name);

// The machine's available memory (MemAvailable of /proc/meminfo); nothing when it cannot be read.
std::optional<uint64_t> AvailableMemoryBytes();

// Sends the memory figures of this process (resident set) and of the machine (available memory)
// to the front end's memory panel, when it has one. A figure that cannot be read shows as 0.
void ShowMemoryFigures(FrontEnd& frontEnd);

}  // namespace tz
