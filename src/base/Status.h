#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/Notice.h"

namespace tz {

// What went wrong, for callers that react differently to different failures. `message` carries
// technical detail for the Logbook or stderr (a library's error string, a path); what the user is
// to be told comes with it as notices in text numbers, which the front end shows.
enum class ErrorKind {
    None,
    NotFound,         // the file or folder does not exist
    Unreadable,       // exists but cannot be opened or read
    Corrupt,          // read, but the content is damaged or not of the expected kind
    Unsupported,      // a format or variant the program does not read
    TooLarge,         // refused by a size limit before memory was taken
    OutOfMemory,      // memory could not be had
    WriteFailed,      // a file could not be written; any old file is intact
    InvalidArgument,  // a value outside what the operation accepts
    Cancelled,        // the user asked to stop
};

class Status {
  public:
    Status() = default;
    static Status Ok() { return Status(); }
    static Status Error(ErrorKind kind, std::string message) {
        Status s;
        s.kind_ = kind;
        s.message_ = std::move(message);
        return s;
    }

    bool ok() const { return kind_ == ErrorKind::None; }
    explicit operator bool() const { return ok(); }
    ErrorKind kind() const { return kind_; }
    const std::string& message() const { return message_; }

    // The message boxes the outcome calls for, in the order they arose; a success may have
    // some too (a name that was changed, a file that was left out).
    const std::vector<Notice>& notices() const { return notices_; }
    Status& Tell(Notice notice) & {
        notices_.push_back(std::move(notice));
        return *this;
    }
    // On a temporary (`return Status::Error(...).Tell(...)`): the outcome itself, no reference
    // to the temporary.
    Status Tell(Notice notice) && {
        notices_.push_back(std::move(notice));
        return std::move(*this);
    }
    // Adds the notices of an outcome this one follows from.
    Status& TellAlso(const Status& earlier) {
        notices_.insert(notices_.end(), earlier.notices_.begin(), earlier.notices_.end());
        return *this;
    }

  private:
    ErrorKind kind_ = ErrorKind::None;
    std::string message_;
    std::vector<Notice> notices_;
};

// The outcome of steps that each ran: the first failure among them (Ok when none failed), with
// the notices of all of them, in order.
inline Status FirstFailure(std::initializer_list<Status> steps) {
    Status first;
    for (const Status& step : steps)
        if (first.ok() && !step.ok()) first = Status::Error(step.kind(), step.message());
    for (const Status& step : steps)
        first.TellAlso(step);
    return first;
}

}  // namespace tz
