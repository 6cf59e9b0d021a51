#pragma once

#include <string>

#include "base/FrontEnd.h"
#include "base/Status.h"

namespace tz::cli {

// The exit status for a failure: unreadable or invalid input 2, a limit (size, memory) 3, a
// failed write 4.
int ExitCodeFor(const Status& status);

// Prints "tzmosaic COMMAND: message" to stderr and returns the exit status for it.
int ReportFailure(const std::string& command, const Status& status);

// The failure's notices through `frontEnd` (one line each on stderr), then ReportFailure.
int ReportFailure(FrontEnd& frontEnd, const std::string& command, const Status& status);

// The exit status of a command that printed its results to stdout: `code`, or, when that says
// done, 4 (with a message) if stdout could not take them all (a full device, say).
int FinishStdout(const std::string& command, int code);

// Prints a usage problem and the command's usage text to stderr; returns the usage exit status.
int ReportUsage(const std::string& command, const std::string& problem, const char* usage);

}  // namespace tz::cli
