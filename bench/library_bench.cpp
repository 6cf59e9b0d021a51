// Building a library of 72-pixel tiles from camera-sized JPEG photos; reports photos a second.
// TZ_BENCH_PHOTOS (default 1000) names are made from TZ_BENCH_DISTINCT (default 8) generated
// photos of TZ_BENCH_MEGAPIXELS (default 12) by hard links, which keeps the set-up quick while
// every name is decoded in full. The photos are written by libjpeg with its default settings
// (no restart markers), not by the program's own writer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <filesystem>
#include <string>

#include <jpeglib.h>

#include "library/LibraryBuilder.h"
#include "workspace/Workspace.h"

namespace {

namespace fs = std::filesystem;

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    // Returns the fallback when the variable is unset or is not a positive number. atoi gives 0
    // for text such as "abc", so "abc" and "-5" both give the fallback.
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// A photo-like picture: smooth colour fields with fine texture, so the JPEG is not trivial.
tz::Picture MakePhoto(int width, int height, int seed) {
    tz::Picture photo(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = photo.Row(y);
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps modulo 2^32, and shifting by 28 keeps the top 4 bits, so
            // the noise is 0 to 15.
            const unsigned noise = (x * 7919u + y * 104729u + seed * 31u) * 2654435761u >> 28;
            // sin lies between -1 and 1, so this channel stays between 28 and 228.
            row[3 * x + 0] = static_cast<uint8_t>(128 + 100 * std::sin((x + seed * 50) * 0.003));
            // A vertical ramp from 0 at the top to 254 at the bottom, plus noise. The mask keeps
            // the low byte.
            row[3 * x + 1] = static_cast<uint8_t>((y * 255 / height + noise) & 0xff);
            row[3 * x + 2] = static_cast<uint8_t>((x ^ y) / 16 + seed * 20 + noise);
        }
    }
    return photo;
}

void WritePhoto(const tz::Picture& photo, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        std::exit(1);
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(photo.Width());
    cinfo.image_height = static_cast<JDIMENSION>(photo.Height());
    cinfo.input_components = 3;
    // JCS_EXT_BGR tells libjpeg that each row's bytes come in B, G, R order. It must be set before
    // jpeg_set_defaults, which chooses the JPEG colour space from it.
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // jpeg_write_scanlines takes non-const rows, hence the cast. libjpeg only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(photo.Row(static_cast<int>(cinfo.next_scanline)));
        // Each call writes one row and advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

class PhotoFolder {
  public:
    PhotoFolder()
        : path_(fs::temp_directory_path() / ("tz-bench-photos-" + std::to_string(getpid()))) {
        const int photos = EnvNumber("TZ_BENCH_PHOTOS", 1000);
        // Clamped so that a small TZ_BENCH_PHOTOS never writes more photos than there are names.
        const int distinct = std::min(photos, EnvNumber("TZ_BENCH_DISTINCT", 8));
        const double megapixels = EnvNumber("TZ_BENCH_MEGAPIXELS", 12);
        // A 4:3 frame of the requested area. For 12 megapixels, sqrt(16e6) gives 4000 x 3000.
        const int width = static_cast<int>(std::sqrt(megapixels * 1e6 * 4 / 3));
        const int height = width * 3 / 4;
        fs::create_directories(path_ / "photos");
        for (int i = 0; i < distinct; ++i)
            WritePhoto(MakePhoto(width, height, i), (path_ / Name(i)).string());
        for (int i = distinct; i < photos; ++i)
            fs::create_hard_link(path_ / Name(i % distinct), path_ / Name(i));
        std::fprintf(stderr, "%d photos of %d x %d (%d distinct)\n", photos, width, height,
                     distinct);
    }
    ~PhotoFolder() { fs::remove_all(path_); }
    std::string Photos() const { return (path_ / "photos").string(); }
    // Libraries go in the folder's root, beside the photos subfolder.
    std::string Libraries() const { return path_.string(); }

  private:
    static std::string Name(int i) {
        char name[32];
        // Five digits with leading zeros, so names sort in number order up to 99999.
        std::snprintf(name, sizeof name, "photos/img_%05d.jpg", i);
        return name;
    }
    fs::path path_;
};

void BM_BuildLibrary72(benchmark::State& state) {
    // Static, so both the fast and the normal run use the same photos. They are written on the
    // first call and deleted at program exit.
    static PhotoFolder folder;
    tz::Workspace workspace;
    workspace.LibrariesFolder = folder.Libraries();
    workspace.BuilderContinue = true;
    tz::LibraryBuilder builder;
    // The benchmark argument, 0 or 1, turns FastMode off or on.
    builder.Options = {.TileSize = 72, .FastMode = state.range(0) != 0};
    // The photos are listed before the timed loop, so the search is not timed.
    tz::FindPictureFiles(workspace, builder, folder.Photos(), false);
    for (auto _ : state) {
        const tz::Status built = tz::CreateLibrary(workspace, builder, "Bench");
        if (!built.ok()) {
            state.SkipWithError(built.message().c_str());
            break;
        }
    }
    state.counters["photos_per_second"] = benchmark::Counter(
        static_cast<double>(builder.PictureCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BuildLibrary72)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("fast")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
