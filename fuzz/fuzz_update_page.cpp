// The update information page as the web server sends it, and the decisions taken from it.

#include "FuzzSupport.h"
#include "base/TextUtil.h"
#include "update/UpdatePage.h"
#include "update/Version.h"

namespace {

// A value runs to a closing quote among the following 255 characters; the download address may
// grow by one character for each "http://" made "https://".
constexpr size_t kMaxValue = 254;

void RequireBounded(const std::string& value, size_t limit) {
    tz::fuzz::Require(tz::CharacterCount(value) <= limit,
                      "an update page value is longer than its line allows");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tz::UpdateInfo info =
        tz::ParseUpdatePage(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string* value :
         {&info.Product, &info.ClientSideName, &info.Version, &info.Changes, &info.Changes2,
          &info.Changes3, &info.RunParameters, &info.Redirection, &info.Author, &info.Email}) {
        RequireBounded(*value, kMaxValue);
    }
    RequireBounded(info.Download, kMaxValue * 2);
    tz::ChangesTextFor(info, tz::kInstalledVersion);
    tz::UpdateOffered(info, tz::kInstalledVersion);
    tz::VersionText(info.Version);
    return 0;
}
