#include "workspace/LogbookActions.h"

#include <cstdio>

#include "base/AtomicFile.h"
#include "workspace/Folders.h"

namespace tz {

void AddLogLine(Workspace& work, const std::string& text) {
    work.Log.Add(text);
}

std::string LogbookFile(const Workspace& work) {
    // Without a desktop, the root of the file system is no place for a user's file: the home
    // folder is where the user looks next, and the data folder always exists.
    std::string folder = work.DesktopFolder.empty() ? HomeFolder() : work.DesktopFolder;
    if (folder.empty()) folder = work.DataFolder;
    return folder + "/Tessarin Zudi Log.txt";
}

Status SaveLogbook(const Workspace& work) {
    return WriteFileAtomically(LogbookFile(work), [&work](std::FILE* file) {
        for (const std::string& line : work.Log.Lines()) {
            if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
            if (std::fputs("\r\n", file) < 0) return false;
        }
        return true;
    });
}

}  // namespace tz
