/*
 * Reads the update server and public key settings and turns a server setting into the site address
 * that update pages are fetched from. SiteAddress trims the setting, adds or upgrades its scheme
 * to https (plain http stays only for loopback hosts) and then has IsAllowedUpdateAddress check
 * the result through AddressHost and IsLoopbackHost. The page addresses append fixed paths to that
 * site, and an empty site means no usable server.
 */
#include "update/UpdateAddress.h"

#include <algorithm>

#include "base/IniFile.h"
#include "base/TextUtil.h"
#include "workspace/Settings.h"

namespace tz {
namespace {

constexpr std::string_view kSchemeEnd = "://";

std::string_view Scheme(std::string_view address) {
    const size_t end = address.find(kSchemeEnd);
    return end == std::string_view::npos ? std::string_view() : address.substr(0, end);
}

bool IsLoopbackHost(std::string_view host) {
    if (EqualsIgnoringCase(host, "localhost") || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    return std::all_of(host.begin(), host.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Bytes up to 0x20 count, so a space anywhere rejects the address.
bool HasBlankOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

}  // namespace

UpdateSettings ReadUpdateSettings(const Workspace& work) {
    IniFile ini;
    ini.Load(work.SettingsFile());  // a missing or unreadable file reads as empty: defaults
    return {ini.ReadString(kSettingsSection, kUpdateServerKey, kDefaultUpdateServer),
            ini.ReadString(kSettingsSection, kUpdatePublicKeyKey, kDefaultUpdatePublicKey)};
}

std::string SiteAddress(std::string_view server) {
    const size_t first = server.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only spaces are trimmed; a tab left in the setting later fails the blank check.
    server = server.substr(first, server.find_last_not_of(' ') - first + 1);
    const size_t schemeEnd = server.find(kSchemeEnd);
    const size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    // Trailing slashes go only down to the authority's start, so the "//" of the scheme stays.
    while (server.size() > authorityStart && server.ends_with('/'))
        server.remove_suffix(1);

    std::string site;
    if (schemeEnd == std::string_view::npos) {
        site = "https://" + std::string(server);
    } else if (EqualsIgnoringCase(Scheme(server), "http") && !IsLoopbackHost(AddressHost(server))) {
        // Drops the four letters of "http" whatever their case and keeps "://" and the rest.
        site = "https" + std::string(server.substr(4));
    } else {
        site = std::string(server);
    }
    return IsAllowedUpdateAddress(site) ? site : std::string();
}

std::string UpdatePageAddress(std::string_view server) {
    const std::string site = SiteAddress(server);
    return site.empty() ? site : site + kUpdatePagePath;
}

std::string ProductPageAddress(std::string_view server) {
    const std::string site = SiteAddress(server);
    return site.empty() ? site : site + kProductPagePath;
}

std::string AddressHost(std::string_view address) {
    const size_t schemeEnd = address.find(kSchemeEnd);
    if (schemeEnd == std::string_view::npos) return {};
    std::string_view authority = address.substr(schemeEnd + kSchemeEnd.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.starts_with('['))
        return std::string(authority.substr(0, authority.find(']') + 1));
    return std::string(authority.substr(0, authority.find(':')));
}

bool IsAllowedUpdateAddress(std::string_view address) {
    if (HasBlankOrControl(address)) return false;
    const std::string host = AddressHost(address);
    if (host.empty()) return false;
    const std::string_view scheme = Scheme(address);
    return EqualsIgnoringCase(scheme, "https") ||
           (EqualsIgnoringCase(scheme, "http") && IsLoopbackHost(host));
}

// Mirrors SignaturePathFor: the signature is fetched from the download address plus ".sig".
std::string SignatureAddress(std::string_view downloadAddress) {
    return std::string(downloadAddress) + ".sig";
}

}  // namespace tz
