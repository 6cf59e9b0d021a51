#pragma once

#include <string>
#include <utility>

namespace tz {

// What went wrong, for callers that react differently to different failures. The front ends turn
// a failure into the program's message texts; `message` carries technical detail for the Logbook
// or stderr (a library's error string, a path).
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

  private:
    ErrorKind kind_ = ErrorKind::None;
    std::string message_;
};

}  // namespace tz
