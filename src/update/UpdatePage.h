#pragma once

#include <string>
#include <string_view>

namespace tz {

// The values of the update information page, by their tag names.
struct UpdateInfo {
    std::string Product;         // mxProduct
    std::string ClientSideName;  // mxClientSideName: the name the download is stored under
    std::string Version;         // mxVersion: the version offered on the web
    std::string Download;        // mxDownload, every "http://" made "https://"
    std::string Changes;         // mxChanges
    std::string Changes2;        // mxChanges2: for installed version 2.0.3.7
    std::string Changes3;        // mxChanges3: for installed version 2.0.3.8
    std::string RunParameters;   // mxRunParameters
    std::string Redirection;     // mxRedirection
    std::string Author;          // mxAuthor
    std::string Email;           // mxEmail
};

// Reads the page line by line (LF, CR LF or CR). A line that contains "META NAME" (exact
// capitals) defines one value: the name starts 11 characters after "META NAME" begins, the value
// 9 characters after "CONTENT=" (searched in any letter case) begins, and each runs up to the
// next double quote within the following 255 characters. A line without "CONTENT=" or without
// such a closing quote defines nothing. Names compare exactly; a later line replaces an earlier
// one with the same name; other names are ignored.
UpdateInfo ParseUpdatePage(std::string_view page);

// A page counts as received only with a product name and an offered version.
bool UpdateInfoReceived(const UpdateInfo& info);

// The changes text for the installed version: mxChanges3 for "2.0.3.8", mxChanges2 for
// "2.0.3.7", else mxChanges.
const std::string& ChangesTextFor(const UpdateInfo& info, std::string_view installed);

// The update is offered when the page was received and its version is newer than `installed`.
bool UpdateOffered(const UpdateInfo& info, std::string_view installed);

}  // namespace tz
