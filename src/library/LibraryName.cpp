#include "library/LibraryName.h"

#include "lang/NoticeText.h"

#include "base/FileNames.h"

namespace tz {

Status CheckLibraryName(const std::string& name) {
    std::string problem = FileNameProblem(name, 4);  // ".tlc" follows
    // A library name is also shown on its own (labels, the Logbook), where a trailing dot or
    // blank would look like a typing slip: refuse it even though ".tlc" follows.
    if (problem.empty() && (name.back() == '.' || name.back() == ' '))
        problem = "it ends with a dot or a space";
    if (problem.empty()) return Status::Ok();
    return Status::Error(ErrorKind::InvalidArgument,
                         "The library name '" + name + "' cannot be used: " + problem)
        .Tell(Notice::Warning().Add(Numbered(Message::LibraryNameUnusable),
                                    "'" + name + "' (" + problem + ")"));
}

}  // namespace tz
