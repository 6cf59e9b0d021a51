/*
 * Turns render's five enhancement boxes into command-line switches from one table of Preferences
 * member pointers, so declaring, reading and setting them cannot drift apart. AddEnhanceOptions
 * must fill the option table before an OptionReader parses it; ApplyEnhanceOptions then sets each
 * box and the blend bar, and EnhanceIfAsked runs AutoEnhance after rendering only when --enhance
 * is given.
 */
#include "cli/RenderEnhance.h"

#include <array>
#include <string>

#include "enhance/AutoEnhance.h"

namespace tz::cli {
namespace {

struct EnhanceBox {
    const char* Name;  // the option without its "--" or "--no-"
    bool Preferences::*Box;
};
constexpr std::array<EnhanceBox, 5> kEnhanceBoxes = {{
    {"anti-alias", &Preferences::AntiAlias},
    {"blend", &Preferences::Blend},
    {"blur", &Preferences::Blur},
    {"colorize", &Preferences::Colorize},
    {"sharpen", &Preferences::Sharpen},
}};

}  // namespace

void AddEnhanceOptions(OptionTable& table) {
    table.WithValue.push_back("--blend-strength");
    table.Switches.push_back("--enhance");
    for (const EnhanceBox& box : kEnhanceBoxes) {
        table.Switches.push_back(std::string("--") + box.Name);
        table.Switches.push_back(std::string("--no-") + box.Name);
    }
}

void ApplyEnhanceOptions(OptionReader& options, Workspace& ws) {
    for (const EnhanceBox& box : kEnhanceBoxes)
        ws.Prefs.*box.Box = options.Toggle(box.Name, ws.Prefs.*box.Box);
    ws.BlendBar.Position =
        options.Number("--blend-strength", ws.BlendBar.Position, ws.BlendBar.Min, ws.BlendBar.Max);
}

Status EnhanceIfAsked(const OptionReader& options, Workspace& ws) {
    if (!options.Has("--enhance")) return Status::Ok();
    return AutoEnhance(ws, {}).Result;
}

}  // namespace tz::cli
