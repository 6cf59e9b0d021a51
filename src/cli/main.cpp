// tzmosaic: the mosaic engine on the command line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/StartableThreads.h"
#include "cli/Command.h"

namespace tz::cli {
namespace {

// The function-local static is constructed on first use, so CommandRegistrar objects in other
// files can register into it whatever order static initialization runs in.
std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}

std::string Usage() {
    std::string text =
        "Usage: tzmosaic COMMAND [OPTIONS]\n"
        "\n"
        "Tessarin Zudi's mosaic engine for batch work. Logbook lines go to stdout, progress and\n"
        "errors to stderr.\n"
        "\n"
        "Commands:\n";
    for (const Command& c : Commands()) {
        std::string name = "  " + c.name;
        // Names are padded to 20 columns, or to the name's length plus two spaces when longer, so
        // the summaries line up; a six-letter name gets 12 trailing spaces.
        name.resize(std::max<size_t>(name.size() + 2, 20), ' ');
        text += name + c.summary + "\n";
    }
    text +=
        "  help COMMAND      full help of one command\n"
        "\n"
        "Exit status: 0 done; 1 usage; 2 unreadable or invalid input; 3 refused by a limit;\n"
        "4 a write failed.\n";
    return text;
}

const Command* Find(const std::string& name) {
    for (const Command& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

const std::vector<Command>& Commands() {
    std::vector<Command>& commands = Registry();
    // The registry is sorted in place on every call, so help lists commands alphabetically
    // whatever order they registered in.
    std::sort(commands.begin(), commands.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    return commands;
}

CommandRegistrar::CommandRegistrar(Command command) {
    Registry().push_back(std::move(command));
}

}  // namespace tz::cli

int main(int argc, char* argv[]) {
    using namespace tz::cli;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(Usage().c_str(), stderr);
        return kUsage;
    }
    const std::string& name = args[0];
    // "help" with no command name prints the general usage to stdout and exits 0; an unknown name
    // exits with the usage status.
    if (name == "--help" || name == "-h" || name == "help") {
        if (args.size() > 1) {
            if (const Command* c = Find(args[1])) {
                std::fputs(c->usage.c_str(), stdout);
                return kDone;
            }
            std::fprintf(stderr, "tzmosaic: unknown command '%s'\n", args[1].c_str());
            return kUsage;
        }
        std::fputs(Usage().c_str(), stdout);
        return kDone;
    }
    const Command* command = Find(name);
    if (!command) {
        std::fprintf(stderr, "tzmosaic: unknown command '%s'\n\n%s", name.c_str(), Usage().c_str());
        return kUsage;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // A "--help" or "-h" anywhere after the command wins over everything else, even where it would
    // be an option's value.
    for (const std::string& a : rest) {
        if (a == "--help" || a == "-h") {
            std::fputs(command->usage.c_str(), stdout);
            return kDone;
        }
    }
    // A team larger than the threads the system allows would end the tool with OpenMP's error.
    tz::FitWorkerThreadsToSystem();
    // The command receives its arguments without its own name.
    return command->run(rest);
}
