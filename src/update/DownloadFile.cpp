/*
 * Turns the file name the update page gives into a local download path, clears an earlier download
 * and its signature file before a new one, and splits the page's run parameters into arguments.
 * DownloadPathFor combines PlainDownloadFileName with DownloadFolder, and RemoveEarlierDownload
 * removes the path and then the path from SignaturePathFor through RemoveFileIfPresent.
 */
#include "update/DownloadFile.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "base/TextUtil.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// Checked after the unsafe characters and the dots and blanks at either end are gone.
constexpr size_t kMaxFileNameBytes = 255;

// Unsafe characters are dropped, not replaced: "a:b" becomes "ab".
bool IsUnsafeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F ||
           std::string_view(":*?\"<>|").find(c) != std::string_view::npos;
}

// Names Windows takes for devices whatever their extension ("NUL.exe").
bool IsDeviceName(std::string_view name) {
    static constexpr std::array<std::string_view, 22> kDevices{
        "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
        "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    // The stem ends at the first dot, so "nul.tar.gz" counts as NUL.
    const std::string_view stem = name.substr(0, name.find('.'));
    for (std::string_view device : kDevices) {
        if (EqualsIgnoringCase(stem, device)) return true;
    }
    return false;
}

Status RemoveFileIfPresent(const std::string& path) {
    std::error_code error;
    // symlink_status looks at a symbolic link itself, so a link is removed, not the file it points
    // to.
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status)) return Status::Ok();
    if (fs::is_directory(status))
        return Status::Error(ErrorKind::InvalidArgument, path + " is a folder, not a download");
    if (!fs::remove(path, error))
        return Status::Error(ErrorKind::WriteFailed, path + ": " + error.message());
    return Status::Ok();
}

}  // namespace

std::string PlainDownloadFileName(std::string_view pageName) {
    const size_t lastSeparator = pageName.find_last_of("/\\");
    if (lastSeparator != std::string_view::npos) pageName.remove_prefix(lastSeparator + 1);
    std::string name;
    for (char c : pageName) {
        if (!IsUnsafeCharacter(c)) name += c;
    }
    // A name of only dots and blanks, such as "..", leaves nothing.
    const size_t first = name.find_first_not_of(". ");
    if (first == std::string::npos) return {};
    name = name.substr(first, name.find_last_not_of(". ") - first + 1);
    if (name.size() > kMaxFileNameBytes || IsDeviceName(name)) return {};
    return name;
}

std::string DownloadFolder(const std::string& desktopFolder) {
    std::error_code error;
    // is_directory reports false on an error, so an unreadable desktop folder falls back to the
    // temporary folder.
    if (!desktopFolder.empty() && fs::is_directory(desktopFolder, error)) return desktopFolder;
    const fs::path temporary = fs::temp_directory_path(error);
    return error ? std::string() : temporary.string();
}

Status DownloadPathFor(const std::string& desktopFolder, std::string_view pageName,
                       std::string& path) {
    // Cleared first so that every error return leaves `path` empty.
    path.clear();
    const std::string name = PlainDownloadFileName(pageName);
    if (name.empty()) {
        return Status::Error(
            ErrorKind::InvalidArgument,
            "the update page names no usable file name: \"" + std::string(pageName) + "\"");
    }
    const std::string folder = DownloadFolder(desktopFolder);
    if (folder.empty())
        return Status::Error(ErrorKind::NotFound,
                             "neither a desktop nor a temporary folder exists");
    // "/" joins folder and name on every platform.
    path = folder + "/" + name;
    return Status::Ok();
}

std::string SignaturePathFor(const std::string& downloadPath) {
    return downloadPath + ".sig";
}

Status RemoveEarlierDownload(const std::string& downloadPath) {
    // When the download cannot be removed, its signature file is not tried.
    if (Status status = RemoveFileIfPresent(downloadPath); !status) return status;
    return RemoveFileIfPresent(SignaturePathFor(downloadPath));
}

std::string FileNamePart(std::string_view path) {
    const size_t lastSeparator = path.find_last_of("/\\");
    return std::string(lastSeparator == std::string_view::npos ? path
                                                               : path.substr(lastSeparator + 1));
}

// Runs of blanks and tabs separate arguments and there is no quoting, so no argument can hold a
// blank: "-q  /x" gives "-q" and "/x".
std::vector<std::string> RunArguments(std::string_view parameters) {
    std::vector<std::string> arguments;
    size_t pos = parameters.find_first_not_of(" \t");
    while (pos != std::string_view::npos) {
        const size_t end = parameters.find_first_of(" \t", pos);
        arguments.emplace_back(parameters.substr(pos, end - pos));
        // After the last argument end is npos, and searching from npos gives npos, which ends the
        // loop.
        pos = parameters.find_first_not_of(" \t", end);
    }
    return arguments;
}

}  // namespace tz
