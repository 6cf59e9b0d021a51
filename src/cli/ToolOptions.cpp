/*
 * Parses a command's arguments into option values and plain switches, then writes them onto
 * workspace settings. The OptionReader constructor sorts each argument against an OptionTable. The
 * accessors then read and range-check the values, and only the first problem is kept as the error,
 * so a caller can make all its reads and check Ok() once at the end. The Apply functions read
 * through that reader into the workspace's bars and preferences. LibraryOrDefault returns the
 * --library value, or the default library found from the user's folders.
 */
#include "cli/ToolOptions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "workspace/DefaultLibrary.h"
#include "workspace/Folders.h"
#include "workspace/Preferences.h"
#include "workspace/Settings.h"

namespace tz::cli {
namespace {

constexpr int kXtraOversize = 5;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

template <typename Number>
std::optional<Number> ParseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // The check that the parse reached the end turns "36px" into a failure instead of 36.
    // from_chars accepts no leading space or '+', so " 36" and "+36" fail too, and a '-' fails for
    // the unsigned form.
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

}  // namespace

OptionReader::OptionReader(const std::vector<std::string>& args, const OptionTable& table) {
    // Reading stops at the first failure, so the arguments after it are not examined.
    for (size_t i = 0; i < args.size() && Ok(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only a "--" argument is split, at its first '=': "--tile=36" becomes the name "--tile"
        // with the value "36", and "--tile=" gives an empty value.
        if (const size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        // A switch written with "=value" is not taken as a switch; it is reported as unknown
        // unless the same name also takes a value.
        if (Contains(table.Switches, name) && !inlineValue) {
            switches_.insert(name);
        } else if (Contains(table.WithValue, name)) {
            if (inlineValue) {
                values_[name] = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is consumed even if it starts with "--", so "--tile --xtra"
                // gives --tile the value "--xtra", which the number check then rejects.
                values_[name] = args[++i];
            } else {
                Fail(name + " needs a value");
            }
        } else {
            Fail("unknown option '" + args[i] + "'");
        }
    }
}

bool OptionReader::Has(const std::string& name) const {
    return values_.contains(name) || switches_.contains(name);
}

std::string OptionReader::Text(const std::string& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? std::string() : found->second;
}

std::string OptionReader::Required(const std::string& name) {
    const std::string value = Text(name);
    // An empty value, as from "--out=", counts as not given.
    if (value.empty()) Fail(name + " is required");
    return value;
}

int OptionReader::Number(const std::string& name, int fallback, int min, int max) {
    return Number(name, min, max).value_or(fallback);
}

std::optional<int> OptionReader::Number(const std::string& name, int min, int max) {
    // An absent option returns nullopt without an error, which lets the fallback overload
    // substitute its default.
    if (!values_.contains(name)) return std::nullopt;
    const std::optional<int> value = ParseWhole<int>(Text(name));
    if (!value || *value < min || *value > max) {
        Fail(min == max ? name + " must be " + std::to_string(min)
                        : name + " must be a whole number from " + std::to_string(min) + " to " +
                              std::to_string(max));
        return std::nullopt;
    }
    return value;
}

std::optional<uint64_t> OptionReader::Unsigned(const std::string& name) {
    if (!values_.contains(name)) return std::nullopt;
    const std::optional<uint64_t> value = ParseWhole<uint64_t>(Text(name));
    if (!value) Fail(name + " must be a whole number");
    return value;
}

bool OptionReader::Toggle(const std::string& name, bool fallback) {
    // With Toggle("x", true), "--no-x" alone gives false and neither switch gives true. When both
    // are given, the error is recorded and true is returned.
    const bool on = Has("--" + name);
    const bool off = Has("--no-" + name);
    if (on && off) Fail("--" + name + " and --no-" + name + " contradict each other");
    return on || (fallback && !off);
}

void OptionReader::Fail(const std::string& error) {
    if (error_.empty()) error_ = error;
}

void ApplyCreationOptions(OptionReader& options, Workspace& ws) {
    if (options.Has("--xtra")) ws.XtraLargeOn = true;
    // --xtra makes 5 the oversize default, replacing the bar's present position. An explicit
    // --oversize still wins. XtraLargeOn is only ever set here, never cleared.
    const int oversizeDefault = options.Has("--xtra") ? kXtraOversize : ws.XXLBar.Position;
    ws.AmountBar.Position =
        options.Number("--amount", ws.AmountBar.Position, ws.AmountBar.Min, ws.AmountBar.Max);
    ws.XXLBar.Position =
        options.Number("--oversize", oversizeDefault, ws.XXLBar.Min, ws.XXLBar.Max);
    if (const std::optional<int> maxSize =
            options.Number("--max-size", kMaxSizeLow, kMaxSizeHigh)) {
        ws.Prefs.Override = true;
        ws.Prefs.MaxSpin = *maxSize;
    }
    // This runs after the bars and the max-size preference are written, so it works from their new
    // values.
    MaxBitmapSize(ws);
}

void ApplyTileOption(OptionReader& options, Workspace& ws) {
    ws.SizeBar.Position =
        options.Number("--tile", ws.SizeBar.Position, ws.SizeBar.Min, ws.SizeBar.Max);
}

void ApplyUsageLimitOptions(OptionReader& options, Workspace& ws) {
    ws.Prefs.Limits.MaxUses =
        options.Number("--max-uses", ws.Prefs.Limits.MaxUses, 1, UsageLimits::kMostMaxUses);
    // --use-all can only switch the limit on; a project's UseAll stays on without it.
    if (options.Has("--use-all")) ws.Prefs.Limits.UseAll = true;
}

std::string DefaultLibraryForTool(const Workspace& ws) {
    const std::string copied = DefaultLibraryFile(ws);
    std::error_code ec;
    // With the error_code form, a missing or unreadable path gives false instead of throwing.
    return std::filesystem::is_regular_file(copied, ec) ? copied
                                                        : DefaultLibraryTemplate(ws.ProgramFolder);
}

std::string LibraryOrDefault(const OptionReader& options) {
    if (options.Has("--library")) return options.Text("--library");
    // This Workspace exists only to locate the default library and is discarded afterwards.
    Workspace ws;
    SetFolders(ws);
    return DefaultLibraryForTool(ws);
}

}  // namespace tz::cli
