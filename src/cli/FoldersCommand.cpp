// tzmosaic folders: where the program keeps its files.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "cli/ToolOptions.h"
#include "cli/ToolStatus.h"
#include "workspace/Folders.h"
#include "workspace/Workspace.h"

namespace tz::cli {
namespace {

// The keys listed here are the ones RunFolders prints, in the same order.
const char kFoldersUsage[] =
    "Usage: tzmosaic folders\n"
    "\n"
    "Prints where the program keeps its files, for the present user and installation, as\n"
    "key=value lines:\n"
    "  program=DIR          the program's own files: Languages/, the help documents and the\n"
    "                       shipped default library (beside the programs in a build tree,\n"
    "                       PREFIX/share/tessarin-zudi when installed)\n"
    "  languages=DIR        the language files (.lan)\n"
    "  data=DIR             the data folder ($XDG_DATA_HOME/QVR/Tessarin Zudi)\n"
    "  settings=FILE        the settings file\n"
    "  libraries=DIR        tile libraries (.tlc); new libraries are written here\n"
    "  projects=DIR         project files (.set)\n"
    "  pictures=DIR         where the open-picture dialog starts\n"
    "  desktop=DIR          where the Logbook is saved (empty: the home folder)\n"
    "  default_library=FILE the library render and match use without --library\n"
    "\n"
    "Nothing is created or changed. Exit status: 0 done; 1 usage; 4 stdout could not be\n"
    "written.\n";

int RunFolders(const std::vector<std::string>& args) {
    // The command takes no arguments at all; any argument prints the usage to stderr and returns
    // status 1.
    if (!args.empty()) {
        std::fputs(kFoldersUsage, stderr);
        return kUsage;
    }
    // A fresh Workspace whose folder fields SetFolders fills; no settings, library or picture are
    // loaded before the values are read.
    Workspace ws;
    SetFolders(ws);
    // Keys paired with values in print order; settings and default_library are computed from the
    // workspace rather than read from a field.
    const std::pair<const char*, std::string> lines[] = {
        {"program", ws.ProgramFolder},
        {"languages", ws.LanguagesFolder},
        {"data", ws.DataFolder},
        {"settings", ws.SettingsFile()},
        {"libraries", ws.LibrariesFolder},
        {"projects", ws.ProjectsFolder},
        {"pictures", ws.PicturesFolder},
        {"desktop", ws.DesktopFolder},
        {"default_library", DefaultLibraryForTool(ws)},
    };
    for (const auto& [key, value] : lines)
        std::printf("%s=%s\n", key, value.c_str());
    // Checks stdout once everything is printed; by the usage text, a failed write gives status 4
    // instead of 0.
    return FinishStdout("folders", kDone);
}

// Built during static initialisation, which makes "folders" one of the commands Commands() lists.
const CommandRegistrar kRegistrar({"folders", "print where the program keeps its files",
                                   kFoldersUsage, RunFolders});

}  // namespace
}  // namespace tz::cli
