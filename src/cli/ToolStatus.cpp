#include "cli/ToolStatus.h"

#include <cstdio>

#include "cli/Command.h"

namespace tz::cli {

int ExitCodeFor(const Status& status) {
    switch (status.kind()) {
        case ErrorKind::None:
            return kDone;
        case ErrorKind::TooLarge:
        case ErrorKind::OutOfMemory:
            return kRefused;
        case ErrorKind::WriteFailed:
            return kWriteFailed;
        default:
            return kBadInput;
    }
}

int ReportFailure(const std::string& command, const Status& status) {
    std::fprintf(stderr, "tzmosaic %s: %s\n", command.c_str(), status.message().c_str());
    return ExitCodeFor(status);
}

int ReportUsage(const std::string& command, const std::string& problem, const char* usage) {
    std::fprintf(stderr, "tzmosaic %s: %s\n\n%s", command.c_str(), problem.c_str(), usage);
    return kUsage;
}

}  // namespace tz::cli
