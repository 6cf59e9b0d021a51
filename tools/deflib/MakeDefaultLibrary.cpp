// Makes the library that ships with the program, "Food 1250.tlc", at build time: 1250 drawn
// food pictures go through the library builder exactly as a folder of photos would.
//
//   tz_make_default_library OUTPUT.tlc
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "DefaultTiles.h"
#include "base/TemporaryFolder.h"
#include "imageio/ImageIO.h"
#include "library/LibraryBuilder.h"
#include "workspace/Workspace.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPictureCount = 1250;
constexpr int kTileSize = 72;  // the builder's default size
constexpr int kQuality = 80;   // the builder's default quality

// Where the pictures go: shared memory where there is some, since every picture file is synced
// to disk when written, which costs more than drawing it.
fs::path TemporaryRoot() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

tz::Status WritePictures(const std::string& folder) {
    tz::Status failure;
#pragma omp parallel for schedule(dynamic)
    for (int i = 0; i < kPictureCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/food-%04d.bmp", i + 1);
        const tz::Status s = tz::SaveBmp(tz::deflib::DrawDefaultTile(i, kTileSize), folder + name);
        if (!s.ok()) {
#pragma omp critical
            failure = s;
        }
    }
    return failure;
}

tz::Status BuildLibrary(const std::string& pictures, const fs::path& output) {
    tz::Workspace ws;
    ws.BuilderContinue = true;
    std::vector<tz::BuildListEntry> list;
    tz::SearchBitmaps(ws, pictures, false, list);
    ws.LibraryName = output.stem().string();
    ws.LibraryBase = (output.parent_path() / output.stem()).string();
    tz::TileOptions options;
    options.TileSize = kTileSize;
    return tz::SaveLib(ws, list, options, kQuality);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 || fs::path(argv[1]).extension() != ".tlc") {
        std::fputs("usage: tz_make_default_library OUTPUT.tlc\n", stderr);
        return 1;
    }
    // A fresh folder for the pictures, removed when the program ends.
    const tz::TemporaryFolder folder((TemporaryRoot() / "tz-food-XXXXXX").string());
    tz::Status s = folder.Path().empty()
                       ? tz::Status::Error(tz::ErrorKind::WriteFailed, "no temporary folder")
                       : WritePictures(folder.Path());
    if (s.ok()) s = BuildLibrary(folder.Path(), fs::absolute(argv[1]));
    if (!s.ok()) {
        std::fprintf(stderr, "tz_make_default_library: %s\n", s.message().c_str());
        return 1;
    }
    return 0;
}
