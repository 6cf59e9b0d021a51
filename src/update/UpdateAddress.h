#pragma once

#include <string>
#include <string_view>

#include "workspace/Workspace.h"

namespace tz {

inline constexpr const char* kUpdatePagePath = "/Updates/TessarinZudiUpdate64.htm";
inline constexpr const char* kProductPagePath = "/TessarinZudi/index.htm";

struct UpdateSettings {
    std::string Server;     // UpdateServer
    std::string PublicKey;  // UpdatePublicKey
};

// Reads UpdateServer and UpdatePublicKey from the settings file; absent keys or an unreadable
// file give the defaults.
UpdateSettings ReadUpdateSettings(const Workspace& work);

// The server's address as the base of every address on it: blanks around it and trailing "/"
// removed, "https://" put in front when no scheme is given, "http://" made "https://" unless the
// host is this machine (loopback). Empty when the server is empty (update check off) or the
// result is no allowed address.
std::string SiteAddress(std::string_view server);

// The update information page and the product's web page on the server; empty when the site
// address is.
std::string UpdatePageAddress(std::string_view server);
std::string ProductPageAddress(std::string_view server);

// The host of an address ("www.qvr.example" of "https://user@www.qvr.example:443/x"), without
// user, port and path; empty when the address has no "scheme://".
std::string AddressHost(std::string_view address);

// Addresses the update may fetch from (the page, redirections, the setup file and its
// signature): HTTPS to any host, or plain HTTP to this machine only. No blanks or control
// characters.
bool IsAllowedUpdateAddress(std::string_view address);

// The detached Ed25519 signature of a download lies beside it: its address + ".sig".
std::string SignatureAddress(std::string_view downloadAddress);

}  // namespace tz
