// Makes the benchmark's input pictures as JPEG files: a folder of tile pictures of many colours
// and patterns, and a source picture of soft shapes on a gradient. Deterministic, so every run
// measures the same work. Built and run by scripts/bench.sh:
//
//   c++ -std=c++20 -O2 scripts/bench-inputs.cpp -ljpeg -o /tmp/bench-inputs
//   /tmp/bench-inputs tiles DIR COUNT SIDE
//   /tmp/bench-inputs source FILE WIDTH HEIGHT

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

constexpr int kQuality = 90;

struct Rgb {
    double r, g, b;
};

// A small deterministic generator (xorshift), so the pictures do not depend on the library.
struct Sequence {
    uint64_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state % 1000000) / 1000000.0;
    }
    Rgb Colour() { return {255 * Next(), 255 * Next(), 255 * Next()}; }
};

uint8_t Byte(double v) {
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0), 255.0)));
}

bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<uint8_t*>(&rgb[static_cast<size_t>(info.next_scanline) * width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

// A tile: a diagonal gradient between two colours with a disc of a third.
std::vector<uint8_t> TilePicture(int side, Sequence& sequence) {
    const Rgb a = sequence.Colour(), b = sequence.Colour(), disc = sequence.Colour();
    const double cx = side * (0.25 + 0.5 * sequence.Next()),
                 cy = side * (0.25 + 0.5 * sequence.Next());
    const double radius = side * (0.1 + 0.25 * sequence.Next());
    std::vector<uint8_t> rgb(static_cast<size_t>(side) * side * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double t = (x + y) / (2.0 * side);
            Rgb c{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
            if (std::hypot(x - cx, y - cy) < radius) c = disc;
            uint8_t* p = &rgb[(static_cast<size_t>(y) * side + x) * 3];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
        }
    }
    return rgb;
}

// The source: a sky-to-meadow gradient with a few soft discs.
std::vector<uint8_t> SourcePicture(int width, int height) {
    Sequence sequence{0x5eed};
    struct Disc {
        double x, y, r;
        Rgb c;
    };
    std::vector<Disc> discs;
    for (int i = 0; i < 12; ++i) {
        discs.push_back({width * sequence.Next(), height * sequence.Next(),
                         height * (0.05 + 0.2 * sequence.Next()), sequence.Colour()});
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const double t = static_cast<double>(y) / height;
        for (int x = 0; x < width; ++x) {
            Rgb c{60 + 150 * t, 120 + 60 * std::sin(x * 0.01), 230 - 180 * t};
            for (const Disc& d : discs) {
                const double w = std::exp(-std::pow(std::hypot(x - d.x, y - d.y) / d.r, 2));
                c = {c.r + (d.c.r - c.r) * w, c.g + (d.c.g - c.g) * w, c.b + (d.c.b - c.b) * w};
            }
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
        }
    }
    return rgb;
}

int Usage() {
    std::fputs("usage: bench-inputs tiles DIR COUNT SIDE | source FILE WIDTH HEIGHT\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) return Usage();
    const std::string what = argv[1], path = argv[2];
    const int a = std::atoi(argv[3]), b = std::atoi(argv[4]);
    if (a <= 0 || b <= 0) return Usage();
    if (what == "tiles") {
        Sequence sequence{0x7113};
        for (int k = 1; k <= a; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "/tile%05d.jpg", k);
            if (!WriteJpeg(path + name, b, b, TilePicture(b, sequence))) return 2;
        }
        return 0;
    }
    if (what == "source") return WriteJpeg(path, a, b, SourcePicture(a, b)) ? 0 : 2;
    return Usage();
}
