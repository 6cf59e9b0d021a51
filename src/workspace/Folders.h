#pragma once

#include <string>
#include <string_view>

#include "workspace/Workspace.h"

namespace tz {

// Where the program keeps its files on Linux. None of these ends with a path separator.

// $HOME, else the user's entry in the password database; empty when neither names one.
std::string HomeFolder();
// $XDG_DATA_HOME when it is an absolute path, else HomeFolder() + "/.local/share".
std::string DataHome();
// A folder named in $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), e.g.
// "XDG_DESKTOP_DIR"; "$HOME" in the value is expanded. Empty when the file names none.
std::string UserFolder(std::string_view name);
// The folder that holds the running program.
std::string ExecutableFolder();
// The folder of the program's own files (languages, help): beside the program in a build tree,
// <prefix>/share/tessarin-zudi when installed in <prefix>/bin. Beside the program when a
// "Languages" folder is there or no installed folder exists.
std::string ProgramFolderFor(const std::string& executableFolder);

// Sets ProgramFolder, DataFolder, PicturesFolder, DesktopFolder, then LanguagesFolder,
// LibrariesFolder and ProjectsFolder. The pictures folder is the home folder when the user
// folders name none; the desktop folder stays empty then.
void SetFolders(Workspace& work);

}  // namespace tz
