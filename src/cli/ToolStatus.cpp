/*
 * Turns a failed Status into a stderr message and an exit code for the command-line tool.
 * ExitCodeFor maps each error kind to a code, and each report function prints its message before
 * returning that code. FinishStdout catches output that stdout's buffer never delivered.
 */
#include "cli/ToolStatus.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/Command.h"
#include "lang/NoticeText.h"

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

int ReportFailure(FrontEnd& frontEnd, const std::string& command, const Status& status) {
    ShowNotices(frontEnd, status);
    return ReportFailure(command, status);
}

int FinishStdout(const std::string& command, int code) {
    // The flush surfaces buffered write errors now rather than at exit. A code that is already a
    // failure is returned unchanged.
    if (code != kDone || (std::fflush(stdout) == 0 && !std::ferror(stdout))) return code;
    std::fprintf(stderr, "tzmosaic %s: writing stdout: %s\n", command.c_str(),
                 errno ? std::strerror(errno) : "failed");
    return kWriteFailed;
}

int ReportUsage(const std::string& command, const std::string& problem, const char* usage) {
    std::fprintf(stderr, "tzmosaic %s: %s\n\n%s", command.c_str(), problem.c_str(), usage);
    return kUsage;
}

}  // namespace tz::cli
