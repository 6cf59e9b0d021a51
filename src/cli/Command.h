#pragma once

#include <string>
#include <vector>

namespace tz::cli {

// Exit statuses of tzmosaic.
enum ExitCode {
    kDone = 0,
    kUsage = 1,
    kBadInput = 2,     // unreadable or invalid input
    kRefused = 3,      // refused by a limit
    kWriteFailed = 4,  // a file could not be written
};

// One command of the tool: its name ("render", "library"), a one-line summary for --help, its
// full usage text, and the function that runs it with the arguments after the name.
struct Command {
    std::string name;
    std::string summary;
    std::string usage;
    int (*run)(const std::vector<std::string>& args);
};

// Each command's file registers itself with a static CommandRegistrar, so adding a command
// touches no shared file.
const std::vector<Command>& Commands();
struct CommandRegistrar {
    explicit CommandRegistrar(Command command);
};

}  // namespace tz::cli
