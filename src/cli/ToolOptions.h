#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "workspace/Workspace.h"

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
    // A box with a pair of switches: true with "--NAME", false with "--no-NAME", `fallback`
    // with neither; both together are an error.
    bool Toggle(const std::string& name, bool fallback);

  private:
    void Fail(const std::string& error);

    std::map<std::string, std::string> values_;
    std::set<std::string> switches_;
    std::string error_;
};

// The creation settings that render and info share, applied over the workspace's present values
// (a fresh start's, or a project's): --amount, --oversize (its present value, or 5 with --xtra),
// --max-size (as "Override max size"), --xtra. Options not given leave their values as they are.
// The tile size is applied separately, after a library load has set the tile size bar's range.
void ApplyCreationOptions(OptionReader& options, Workspace& ws);
// --tile N within the tile size bar's present range; without it the bar keeps its position
// (36 at a fresh start).
void ApplyTileOption(OptionReader& options, Workspace& ws);

// --max-uses N and --use-all, the tile usage limits of render and poster, over the workspace's
// present limits (a fresh start's, or a project's).
void ApplyUsageLimitOptions(OptionReader& options, Workspace& ws);

// The library a fresh start of the program loads, for commands run without --library: the
// default library in the workspace's LibrariesFolder, or the one shipped in its ProgramFolder
// while the program has not yet copied it there. The folders must be set.
std::string DefaultLibraryForTool(const Workspace& ws);
// The value of --library, or DefaultLibraryForTool() of the user's folders without it.
std::string LibraryOrDefault(const OptionReader& options);

}  // namespace tz::cli
