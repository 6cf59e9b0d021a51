// tzmosaic library build | info: building a tile library from a folder, and describing one.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "base/FrontEnd.h"
#include "cli/Command.h"
#include "cli/ToolStatus.h"
#include "imageio/ImageIO.h"
#include "lang/DefaultEnglish.h"
#include "lang/NoticeText.h"
#include "library/LibraryBuilder.h"
#include "library/LibraryFile.h"
#include "library/LibraryFormat.h"
#include "library/LibraryName.h"
#include "workspace/Folders.h"
#include "workspace/Workspace.h"

namespace tz::cli {
namespace {

namespace fs = std::filesystem;

// The build options here are those ParseBuildArguments accepts, and the info keys those Info
// prints, in the same order.
const char* const kLibraryUsage =
    "Usage: tzmosaic library build --folder DIR --name NAME [--size N=72] [--quality N=80]\n"
    "                              [--fast] [--white-rims] [--recursive] [--out DIR]\n"
    "       tzmosaic library info FILE\n"
    "\n"
    "build   makes the tile library NAME.tlc from the .jpg .jpeg .png .bmp pictures of a\n"
    "        folder, at most 7500, as the library builder does. Pictures that cannot be read\n"
    "        are skipped; a library needs at least three pictures.\n"
    "  --folder DIR       the folder of the pictures\n"
    "  --name NAME        the library's name (no path separators)\n"
    "  --size N           tile size in pixels: 60, 72, or 96 to 256 in steps of 8; 72 by default\n"
    "  --quality N        JPEG quality of the tile sheet, 0..100; 80 by default\n"
    "  --fast             stretch the pictures instead of filtering them\n"
    "  --white-rims       take the white rims off the pictures\n"
    "  --recursive        take the pictures of the subfolders too\n"
    "  --out DIR          the folder of NAME.tlc, which must exist; the libraries folder (made\n"
    "                     when missing) by default\n"
    "\n"
    "info    prints the header of the library FILE as key=value lines:\n"
    "        header=... shape=S size=N count=N sheetside=N width=N height=N\n"
    "\n"
    "Exit status: 0 done; 1 usage; 2 unreadable or invalid input; 3 refused by a limit;\n"
    "4 a write failed.\n";

// Messages to stderr; the tool has no windows and nothing to pump.
class ToolFrontEnd : public FrontEnd {
  public:
    // Warnings and information look alike, each a stderr line prefixed with the command name.
    void ShowWarning(const std::string& text) override { Print(text); }
    void ShowInformation(const std::string& text) override { Print(text); }

  private:
    static void Print(const std::string& text) {
        // An empty text or a lone newline prints nothing, so a notice without words leaves no bare
        // "tzmosaic library:" line.
        if (!text.empty() && text != "\n")
            std::fprintf(stderr, "tzmosaic library: %s\n", text.c_str());
    }
};

int UsageError(const std::string& why) {
    return ReportUsage("library", why, kLibraryUsage);
}

int Failed(const Status& status) {
    return ReportFailure("library", status);
}

// Only 1 to 6 decimal digits pass, so atoi cannot overflow and gives at most 999999. A sign, a
// space or an empty text is refused; leading zeros pass, and "072" gives 72.
std::optional<int> WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::atoi(text.c_str());
}

bool IsBuilderTileSize(int size) {
    // 60 and 72 are the only sizes below 96; from 96 to 256 in steps of 8 there are 21 more, 29
    // sizes in all.
    return size == 60 || size == 72 || (size >= 96 && size <= 256 && size % 8 == 0);
}

// The parsed build options. Quality is 80 and the search is not recursive unless changed; the tile
// size and the fast and white-rim switches live in TileOptions and keep its defaults until an
// option sets them.
struct BuildArguments {
    std::string Folder;
    std::string Name;
    std::string Out;
    int Quality = 80;
    bool Recursive = false;
    TileOptions Options;
};

// Returns an empty text when the arguments are sound, else what is wrong.
std::string ParseBuildArguments(const std::vector<std::string>& args, BuildArguments& parsed) {
    // Starts at 1 because args[0] is the subcommand "build".
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--fast") {
            parsed.Options.FastMode = true;
        } else if (option == "--white-rims") {
            parsed.Options.WhiteRims = true;
        } else if (option == "--recursive") {
            parsed.Recursive = true;
        } else if (option == "--folder" || option == "--name" || option == "--out" ||
                   option == "--size" || option == "--quality") {
            // A value option given last is an error rather than a read past the end of args.
            if (i + 1 >= args.size()) return option + " needs a value";
            // The pre-increment skips the value so it is not taken for an option; a repeated
            // option keeps its last value.
            const std::string& value = args[++i];
            if (option == "--folder") parsed.Folder = value;
            if (option == "--name") parsed.Name = value;
            if (option == "--out") parsed.Out = value;
            if (option == "--size") {
                const std::optional<int> size = WholeNumber(value);
                if (!size || !IsBuilderTileSize(*size))
                    return "--size must be 60, 72, or 96 to 256 in steps of 8";
                parsed.Options.TileSize = *size;
            }
            if (option == "--quality") {
                const std::optional<int> quality = WholeNumber(value);
                // WholeNumber takes digits only, so no negative can arrive and only the upper
                // bound needs a check.
                if (!quality || *quality > 100) return "--quality must be 0 to 100";
                parsed.Quality = *quality;
            }
        } else {
            return "unknown option '" + option + "'";
        }
    }
    // The required options are checked after the loop, so the options may come in any order.
    if (parsed.Folder.empty()) return "--folder is needed";
    if (parsed.Name.empty()) return "--name is needed";
    return {};
}

int Build(const std::vector<std::string>& args, FrontEnd& frontEnd) {
    BuildArguments parsed;
    if (std::string why = ParseBuildArguments(args, parsed); !why.empty()) return UsageError(why);
    // The name is checked before any folder is looked at, since it becomes the file name NAME.tlc.
    if (Status s = CheckLibraryName(parsed.Name); !s.ok()) return Failed(s);
    std::error_code error;
    // The error_code overload makes a path that cannot be examined count as missing instead of
    // throwing.
    if (!fs::is_directory(parsed.Folder, error))
        return Failed(Status::Error(ErrorKind::NotFound, parsed.Folder + ": no such folder"));

    Workspace workspace;
    workspace.Front = &frontEnd;
    SetFolders(workspace);
    // The libraries folder is made when missing, as the program makes it; a folder named with
    // --out must exist, as the folder of any other output file must.
    if (!parsed.Out.empty()) {
        if (!fs::is_directory(parsed.Out, error))
            return Failed(Status::Error(ErrorKind::WriteFailed, parsed.Out + ": no such folder"));
        // A relative --out is resolved against the current directory.
        workspace.LibrariesFolder = fs::absolute(parsed.Out, error).string();
    }
    // Makes the libraries folder when it is missing; a folder named with --out was already found
    // to exist.
    ForceFolder(workspace.LibrariesFolder);
    // Logbook lines go to stdout, while warnings go to stderr through ToolFrontEnd.
    workspace.Log.SetObserver([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    workspace.BuilderContinue = true;

    LibraryBuilder builder;
    builder.Options = parsed.Options;
    builder.Quality = parsed.Quality;
    // The search's status is shown only as notices and is not returned; builder.PictureCount alone
    // decides whether the build goes on.
    ShowNotices(frontEnd, FindPictureFiles(workspace, builder, parsed.Folder, parsed.Recursive));
    if (builder.PictureCount < 3)
        return Failed(Status::Error(ErrorKind::InvalidArgument,
                                    parsed.Folder + ": " + std::to_string(builder.PictureCount) +
                                        " valid pictures; a library needs at least 3"));
    // A failure is told by its warning.
    const Status built = CreateLibrary(workspace, builder, parsed.Name);
    ShowNotices(frontEnd, built);
    // On success stdout, where the Logbook lines went, is still checked; on failure the status
    // kind alone picks the exit status, with no message beyond the notice above.
    return built.ok() ? FinishStdout("library", kDone) : ExitCodeFor(built);
}

int Info(const std::vector<std::string>& args) {
    // args[0] is "info" and args[1] the library; any other count of arguments is a usage error.
    if (args.size() != 2) return UsageError("library info needs one FILE");
    const std::string& path = args[1];
    LibraryHeader header;
    std::string text;
    // The raw header text is kept for the header= line, next to the fields parsed from it.
    if (Status s = ReadLibraryHeader(path, header, &text); !s.ok()) return Failed(s);
    Picture sheet;
    // The library file is then loaded as a picture, so width and height report its tile sheet; a
    // sheet that cannot be decoded fails the command.
    if (Status s = LoadPictureFile(path, sheet); !s.ok()) return Failed(s);
    // sheetside is worked out from the tile count by SheetSide rather than read from the file, so
    // it can be set beside width and height.
    std::printf("header=%s\nshape=%c\nsize=%d\ncount=%d\nsheetside=%d\nwidth=%d\nheight=%d\n",
                text.c_str(), header.ShapeLetter, header.TileSize, header.TileCount,
                SheetSide(header.TileCount), sheet.Width(), sheet.Height());
    return FinishStdout("library", kDone);
}

int RunLibrary(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError("build or info?");
    // The English texts are loaded for both subcommands, before any notice can be shown.
    LoadDefaultEnglish();
    ToolFrontEnd frontEnd;
    int result = kUsage;
    if (args[0] == "build")
        result = Build(args, frontEnd);
    else if (args[0] == "info")
        result = Info(args);
    else
        result = UsageError("unknown subcommand '" + args[0] + "'");
    return result;
}

// Built during static initialisation, which makes "library" one of the commands Commands() lists.
const CommandRegistrar kRegistrar({"library", "build a tile library from a folder, or describe one",
                                   kLibraryUsage, RunLibrary});

}  // namespace
}  // namespace tz::cli
