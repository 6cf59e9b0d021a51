/*
 * Resolves the program's folders on Linux from environment variables, the password database, the
 * XDG user-dirs file and /proc/self/exe. Each helper strips trailing slashes. SetFolders calls the
 * helpers and derives the languages, libraries and projects folders from the program and data
 * folders, so those two are set first.
 */
#include "workspace/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tz {
namespace {

namespace fs = std::filesystem;

std::string WithoutTrailingSeparators(std::string folder) {
    // Stops at one character so the root "/" survives.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty.
    return value ? value : "";
}

std::string ConfigHome() {
    const std::string config = Environment("XDG_CONFIG_HOME");
    // An empty or relative value is ignored, and the default under the home folder is used.
    if (config.starts_with('/')) return WithoutTrailingSeparators(config);
    const std::string home = HomeFolder();
    // Without a home folder the result is empty rather than the relative "/.config".
    return home.empty() ? "" : home + "/.config";
}

// The value of one line NAME="..." of user-dirs.dirs: backslash escapes undone, "$HOME" expanded.
// Only "$HOME/..." and absolute paths are valid there; anything else gives nothing.
std::string UserDirValue(std::string_view quoted) {
    // Values must be enclosed in double quotes.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return "";
    std::string value;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        // A backslash takes the next character literally; the bound leaves a backslash just before
        // the closing quote as itself.
        if (quoted[i] == '\\' && i + 2 < quoted.size()) ++i;
        value += quoted[i];
    }
    if (value == "$HOME" || value.starts_with("$HOME/")) {
        const std::string home = HomeFolder();
        if (home.empty()) return "";
        // With home "/home/u", "$HOME/Pictures" drops its five-character "$HOME" and becomes
        // "/home/u/Pictures".
        value = home + value.substr(5);
    }
    // Anything not absolute after expansion is rejected.
    return value.starts_with('/') ? WithoutTrailingSeparators(value) : "";
}

}  // namespace

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        // Falls back to the password entry of the real user id when HOME is unset or empty.
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    return WithoutTrailingSeparators(home);
}

std::string DataHome() {
    const std::string data = Environment("XDG_DATA_HOME");
    if (data.starts_with('/')) return WithoutTrailingSeparators(data);
    return HomeFolder() + "/.local/share";
}

std::string UserFolder(std::string_view name) {
    const std::string config = ConfigHome();
    if (config.empty()) return "";
    // A missing file makes the first getline fail, so the result stays empty.
    std::ifstream in(config + "/user-dirs.dirs");
    std::string folder;
    std::string line;
    // Like the shell that the file is written for, a later line overrides an earlier one.
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string::npos) continue;
        // The text before '=' must equal `name` exactly.
        if (std::string_view(line).substr(0, equals) != name) continue;
        std::string_view value = std::string_view(line).substr(equals + 1);
        // Trailing spaces and carriage returns are trimmed, so files with CRLF line ends still
        // parse.
        while (!value.empty() && (value.back() == ' ' || value.back() == '\r'))
            value.remove_suffix(1);
        folder = UserDirValue(value);
    }
    return folder;
}

std::string ExecutableFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current directory is used instead.
    if (ec) return WithoutTrailingSeparators(fs::current_path(ec).string());
    return WithoutTrailingSeparators(program.parent_path().string());
}

std::string ProgramFolderFor(const std::string& executableFolder) {
    std::error_code ec;
    // A "Languages" folder beside the program marks a build tree.
    if (fs::is_directory(executableFolder + "/Languages", ec)) return executableFolder;
    // With the program in <prefix>/bin, the parent of the executable folder is <prefix>.
    const fs::path installed = fs::path(executableFolder).parent_path() / "share" / "tessarin-zudi";
    if (fs::is_directory(installed, ec)) return installed.string();
    return executableFolder;
}

void SetFolders(Workspace& work) {
    work.ProgramFolder = ProgramFolderFor(ExecutableFolder());
    work.DataFolder = DataHome() + "/QVR/Tessarin Zudi";
    work.PicturesFolder = UserFolder("XDG_PICTURES_DIR");
    // Without a pictures folder in user-dirs.dirs, the home folder is used.
    if (work.PicturesFolder.empty()) work.PicturesFolder = HomeFolder();
    work.DesktopFolder = UserFolder("XDG_DESKTOP_DIR");
    work.LanguagesFolder = work.ProgramFolder + "/Languages";
    work.LibrariesFolder = work.DataFolder + "/Libraries";
    work.ProjectsFolder = work.DataFolder + "/Projects";
}

}  // namespace tz
