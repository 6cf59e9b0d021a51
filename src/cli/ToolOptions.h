#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Workspace.h"

namespace tz::cli {

// The options one command accepts: those that take a value ("--tile 36" or "--tile=36") and
// plain switches.
struct OptionTable {
    std::vector<std::string> WithValue;
    std::vector<std::string> Switches;
};

// Reads a command's arguments against its table. The first problem (an unknown option, a
// missing or malformed value, a number out of range) is kept as the error.
class OptionReader {
  public:
    OptionReader(const std::vector<std::string>& args, const OptionTable& table);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    bool Has(const std::string& name) const;
    // The value of an option; empty when absent.
    std::string Text(const std::string& name) const;
    // Asks for an option that must be given.
    std::string Required(const std::string& name);
    // A whole number in min..max, or `fallback` when the option is absent.
    int Number(const std::string& name, int fallback, int min, int max);
    std::optional<int> Number(const std::string& name, int min, int max);
    // A whole number of up to 20 digits (a seed).
    std::optional<uint64_t> Unsigned(const std::string& name);

  private:
    void Fail(const std::string& error);

    std::map<std::string, std::string> values_;
    std::set<std::string> switches_;
    std::string error_;
};

// The creation settings that render and info share, applied as a fresh start's window would
// have them: --amount, --oversize (6, or 5 with --xtra), --max-size (as "Override max size").
// The tile size is applied separately, after a library load has set the tile size bar's range.
void ApplyCreationOptions(OptionReader& options, Workspace& ws);
// --tile N (36 by default) within the tile size bar's present range.
void ApplyTileOption(OptionReader& options, Workspace& ws);

}  // namespace tz::cli
