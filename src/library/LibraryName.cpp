#include "library/LibraryName.h"

namespace tz {
namespace {

constexpr size_t kMaxFileNameBytes = 255;
constexpr const char* kForbidden = "<>:\"|?*";

Status Refused(const std::string& name, const std::string& why) {
    return Status::Error(ErrorKind::InvalidArgument,
                         "The library name '" + name + "' cannot be used: " + why);
}

}  // namespace

Status CheckLibraryName(const std::string& name) {
    if (name.empty()) return Refused(name, "it is empty");
    if (name.find_first_of("/\\") != std::string::npos)
        return Refused(name, "it contains a path separator");
    if (name.find("..") != std::string::npos) return Refused(name, "it contains \"..\"");
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return Refused(name, "it contains a control character");
        if (std::string(kForbidden).find(c) != std::string::npos)
            return Refused(name, std::string("it contains the character '") + c + "'");
    }
    if (name.back() == '.' || name.back() == ' ')
        return Refused(name, "it ends with a dot or a space");
    if (name.size() + 4 > kMaxFileNameBytes) return Refused(name, "it is too long");
    return Status::Ok();
}

}  // namespace tz
