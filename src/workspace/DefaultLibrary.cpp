/*
 * Installs the shipped library on first start. It checks for an existing entry at
 * DefaultLibraryFile, reads the template from the program folder and writes the copy atomically.
 */
#include "workspace/DefaultLibrary.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "base/AtomicFile.h"
#include "imageio/FileBytes.h"
#include "workspace/Settings.h"

namespace tz {

std::string DefaultLibraryTemplate(const std::string& programFolder) {
    return programFolder + "/Food 1250.tlc";
}

Status CopyDefaultLibrary(const Workspace& work) {
    const std::string target = DefaultLibraryFile(work);
    std::error_code ec;
    // symlink_status, so that a dangling link of that name counts as present too.
    const auto present = std::filesystem::symlink_status(target, ec);
    // A missing entry is the expected case. Any other error stops here rather than risking a write
    // over something unseen.
    if (ec && ec != std::errc::no_such_file_or_directory)
        return Status::Error(ErrorKind::Unreadable, target + ": " + ec.message());
    // Any existing entry, including a folder or a dangling link, counts as present.
    if (std::filesystem::exists(present)) return Status::Ok();

    std::vector<uint8_t> bytes;
    if (Status s = ReadFileBytes(DefaultLibraryTemplate(work.ProgramFolder), bytes); !s.ok())
        return s;
    return WriteFileAtomically(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace tz
