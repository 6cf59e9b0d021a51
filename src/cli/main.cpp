// tzmosaic: the mosaic engine on the command line.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "Usage: tzmosaic COMMAND [OPTIONS]\n"
    "\n"
    "Tessarin Zudi's mosaic engine for batch work.\n"
    "\n"
    "Commands:\n"
    "  --help, help    show this text\n"
    "\n"
    "Exit status: 0 done; 1 usage; 2 unreadable or invalid input; 3 refused by a limit;\n"
    "4 a write failed.\n";

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fprintf(stderr, "tzmosaic: unknown command '%s'\n\n%s", argv[1], kUsage);
    return 1;
}
