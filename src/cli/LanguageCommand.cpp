// tzmosaic language: the built-in language file.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "lang/DefaultEnglish.h"

namespace tz::cli {
namespace {

const char kLanguageUsage[] =
    "Usage: tzmosaic language default\n"
    "\n"
    "Prints the built-in English language file to stdout, byte for byte as the program writes\n"
    "it as Default.lan into an empty languages folder: the sections [Interface], [tooltips]\n"
    "and [information], ASCII text with CR LF line ends. Translators start from this file.\n"
    "\n"
    "Exit status: 0 done; 1 usage; 4 stdout could not be written.\n";

int RunLanguage(const std::vector<std::string>& args) {
    // Exactly one argument, "default", is accepted; anything else prints the usage to stderr and
    // returns status 1.
    if (args.size() != 1 || args[0] != "default") {
        std::fputs(kLanguageUsage, stderr);
        return kUsage;
    }
    const std::string& file = DefaultEnglishFile();
    // The bytes are written raw, so the CR LF line ends reach stdout as they are; a short write or
    // a failed flush both give status 4.
    if (std::fwrite(file.data(), 1, file.size(), stdout) != file.size() ||
        std::fflush(stdout) != 0) {
        std::perror("tzmosaic language: writing stdout");
        return kWriteFailed;
    }
    return kDone;
}

// Built during static initialisation, which makes "language" one of the commands Commands() lists.
const CommandRegistrar kRegistrar({"language", "print the built-in English language file",
                                   kLanguageUsage, RunLanguage});

}  // namespace
}  // namespace tz::cli
