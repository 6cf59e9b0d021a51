// Draws the program's built-in default picture, a dodo on a meadow under an evening sky, and
// prints src/workspace/DefaultPicture.cpp with the JPEG bytes embedded. To remake the picture:
//
//   g++ -std=c++20 -O2 scripts/make-default-picture.cpp -ljpeg -o /tmp/make-default-picture
//   /tmp/make-default-picture > src/workspace/DefaultPicture.cpp            (add a file name to
//   also /tmp/make-default-picture /tmp/dodo.jpg > src/workspace/DefaultPicture.cpp   get the
//   picture itself)

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

// Side of the square picture in pixels, used by Draw and Encode and written into the generated
// source's comment.
constexpr int kSide = 105;
constexpr int kSamples = 4;  // per axis and pixel, for smooth edges
// Passed to jpeg_set_quality with baseline tables forced.
constexpr int kQuality = 92;

struct Colour {
    double r, g, b;
};

// Clamping t lets callers pass raw ratios, such as a depth past 1. For example, t = 0.5 between
// {0,0,0} and {100,200,50} gives {50,100,25}.
Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The point is scaled by the radii so the ellipse becomes a unit circle; points on the rim count
// as inside.
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
double ToSegment(double x, double y, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    // Projects the point onto the segment's line and clamps the parameter to the segment's ends.
    // Every call passes two distinct ends, so the divisor is never zero.
    const double t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return std::hypot(x - ax - t * vx, y - ay - t * vy);
}

// Top edge of the meadow at column x: about 80, with a wave of ±3.5 and a slight slope. Since y
// grows downward, a smaller y is sky.
double GroundLine(double x) {
    return 80.0 + 3.5 * std::sin(x / 15.0) + 0.04 * (x - 50);
}

Colour Background(double x, double y) {
    const Colour zenith{58, 96, 170}, horizon{247, 186, 132}, glow{255, 236, 170};
    // Blends from zenith to horizon over y 0..80. The power 1.3 keeps the upper sky blue longer:
    // at y = 40, t is about 0.41 rather than 0.5.
    Colour sky = Mix(zenith, horizon, std::pow(y / 80.0, 1.3));
    const double sun = std::hypot(x - 24, y - 23);
    // The glow around the sun at (24, 23) has weight 0.55 at the centre and falls by a factor of e
    // every 14 pixels.
    sky = Mix(sky, glow, 0.55 * std::exp(-sun / 14.0));
    // Within radius 10, the sun's disc replaces the sky and fades from a pale centre to the glow
    // colour at its rim.
    if (sun <= 10.0) sky = Mix(Colour{255, 244, 196}, glow, sun / 10.0);
    if (y < GroundLine(x)) return sky;
    // The grass darkens with depth and reaches the dark green 25 pixels below the ground line,
    // where Mix clamps it.
    const double depth = (y - GroundLine(x)) / 25.0;
    Colour grass = Mix(Colour{118, 176, 72}, Colour{58, 118, 48}, depth);
    // A lighter stripe along the crest of the meadow.
    if (y - GroundLine(x) < 1.5) grass = Mix(grass, Colour{170, 210, 110}, 0.6);
    return grass;
}

// The dodo, drawn back to front; returns false where the bird does not cover (x, y).
bool Dodo(double x, double y, Colour& out) {
    const Colour plumage{122, 118, 138}, shade{92, 88, 110}, belly{168, 160, 170};
    const Colour beak{236, 204, 98}, beakTip{214, 164, 74}, legs{226, 182, 70};
    // Parts are tested back to front and later ones overwrite out. When nothing covers the point,
    // out keeps the caller's colour.
    bool hit = false;
    // Legs and toes.
    for (const double legX : {41.0, 54.0}) {
        // Each leg is a shank from y 72 to 85 plus two toes; the distance thresholds set their
        // thickness.
        if (ToSegment(x, y, legX, 72, legX, 85) < 1.9 ||
            ToSegment(x, y, legX, 85, legX + 5, 86) < 1.3 ||
            ToSegment(x, y, legX, 85, legX - 3, 87) < 1.2) {
            out = legs, hit = true;
        }
    }
    // Tail tuft.
    if (InEllipse(x, y, 26, 52, 7, 5) || InEllipse(x, y, 24, 57, 6, 4)) {
        out = Colour{238, 234, 226}, hit = true;
    }
    // Body with a lighter belly.
    if (InEllipse(x, y, 47, 61, 21, 16)) {
        out = InEllipse(x, y, 52, 68, 15, 8) ? belly : plumage;
        hit = true;
    }
    // Wing.
    if (InEllipse(x, y, 42, 58, 11, 7)) out = shade, hit = true;
    // Neck and head.
    if (ToSegment(x, y, 57, 55, 64, 41) < 6.5 || InEllipse(x, y, 65, 38, 9.5, 9)) {
        out = plumage, hit = true;
    }
    // Beak with its hooked tip.
    if (InEllipse(x, y, 77, 42, 10, 4.6)) out = beak, hit = true;
    if (InEllipse(x, y, 84.5, 44.2, 3.0, 2.9)) out = beakTip, hit = true;
    // Eye.
    if (InEllipse(x, y, 67, 36, 2.6, 2.6)) {
        // The dark pupil sits 0.6 to the right inside the white of the eye.
        out = InEllipse(x, y, 67.6, 36, 1.4, 1.4) ? Colour{20, 20, 30} : Colour{250, 250, 250};
        hit = true;
    }
    return hit;
}

// Supersamples each pixel and averages the samples. Rows run top to bottom, with bytes in RGB
// order, as Encode expects.
std::vector<unsigned char> Draw() {
    std::vector<unsigned char> rgb(kSide * kSide * 3);
    for (int py = 0; py < kSide; ++py) {
        for (int px = 0; px < kSide; ++px) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // With 4 samples per axis, the offsets inside the pixel are 0.125, 0.375,
                    // 0.625 and 0.875.
                    const double x = px + (sx + 0.5) / kSamples, y = py + (sy + 0.5) / kSamples;
                    Colour c = Background(x, y);
                    // A soft shadow under the bird.
                    if (InEllipse(x, y, 49, 86.5, 17, 2.6)) c = Mix(c, Colour{40, 80, 30}, 0.45);
                    // The shadow above is drawn first so the bird covers it. Dodo changes c only
                    // where the bird is, so its result is not needed.
                    Dodo(x, y, c);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            // n is 16 here, and each channel is the rounded mean of the 16 samples.
            const double n = kSamples * kSamples;
            unsigned char* p = &rgb[(py * kSide + px) * 3];
            p[0] = static_cast<unsigned char>(std::lround(sum.r / n));
            p[1] = static_cast<unsigned char>(std::lround(sum.g / n));
            p[2] = static_cast<unsigned char>(std::lround(sum.b / n));
        }
    }
    return rgb;
}

// Compresses into a buffer that jpeg_mem_dest allocates. rgb is non-const because JSAMPROW is a
// non-const pointer.
std::vector<unsigned char> Encode(std::vector<unsigned char>& rgb) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kSide;
    cinfo.image_height = kSide;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kQuality, TRUE);
    // Huffman tables computed for this picture make the embedded bytes smaller.
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[cinfo.next_scanline * kSide * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The bytes are copied out before the compressor is destroyed; the buffer is then released
    // with free.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

void PrintSource(const std::vector<unsigned char>& jpeg) {
    std::printf(
        "// Made by scripts/make-default-picture.cpp; remake it with that program, not by hand.\n"
        "#include \"workspace/DefaultPicture.h\"\n\n"
        "namespace tz {\n"
        "namespace {\n\n"
        "// A %dx%d JPEG picture: a dodo on a meadow under an evening sky.\n"
        "const uint8_t kDefaultPicture[] = {",
        kSide, kSide);
    for (size_t i = 0; i < jpeg.size(); ++i) {
        // Every 16th byte starts a new indented line. Each byte is followed by a comma, which the
        // array initialiser allows at its end.
        std::printf("%s0x%02x,", i % 16 == 0 ? "\n    " : " ", jpeg[i]);
    }
    std::printf(
        "\n};\n\n"
        "}  // namespace\n\n"
        "std::span<const uint8_t> DefaultPictureBytes() {\n"
        "    return kDefaultPicture;\n"
        "}\n\n"
        "std::string DefaultPictureFile(const std::string& dataFolder) {\n"
        "    return dataFolder + \"/TesZudiDodo.jpg\";\n"
        "}\n\n"
        "}  // namespace tz\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<unsigned char> rgb = Draw();
    const std::vector<unsigned char> jpeg = Encode(rgb);
    // When a file name is given, the raw JPEG is written there too. A failed open or short write
    // returns 1 before any source is printed.
    if (argc > 1) {
        std::FILE* file = std::fopen(argv[1], "wb");
        if (!file || std::fwrite(jpeg.data(), 1, jpeg.size(), file) != jpeg.size()) return 1;
        std::fclose(file);
    }
    PrintSource(jpeg);
    return 0;
}
