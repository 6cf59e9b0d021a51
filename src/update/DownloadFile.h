#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"

namespace tz {

// The update page names the file the download is stored under; it comes from the network, so
// only a plain file name is taken from it: the part after the last "/" or "\", without control
// characters and the characters : * ? " < > |, without dots and blanks at either end (so no
// "..", no hidden files). Empty when nothing usable remains, when the name is longer than 255
// bytes or when it is a device name (CON, NUL, COM1, ...).
std::string PlainDownloadFileName(std::string_view pageName);

// The folder the download goes to: the desktop folder when it exists, else the system's
// temporary folder; empty when neither exists.
std::string DownloadFolder(const std::string& desktopFolder);

// DownloadPath: the download folder + "/" + the plain file name. InvalidArgument when the
// page's name gives no plain file name, NotFound without a download folder; `path` is then empty.
Status DownloadPathFor(const std::string& desktopFolder, std::string_view pageName,
                       std::string& path);

// Where the download's detached signature is stored: the download path + ".sig".
std::string SignaturePathFor(const std::string& downloadPath);

// Before a download starts: deletes an earlier (perhaps partial) file at the download path and
// its signature file. Missing files are fine; a folder in their place is not touched
// (InvalidArgument); a file that cannot be deleted gives WriteFailed.
Status RemoveEarlierDownload(const std::string& downloadPath);

// The file name part of a path, for the "Downloading file: NAME" line.
std::string FileNamePart(std::string_view path);

// The page's run parameters as the argument list of the downloaded program, split at blanks.
// The program is started directly with this list; no shell ever reads it.
std::vector<std::string> RunArguments(std::string_view parameters);

}  // namespace tz
