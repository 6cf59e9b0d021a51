/*
 * Builds each default tile from its index alone. DrawDefaultTile seeds a Random with kSeed plus
 * the index and takes the base colour from SpreadColour. It has MakeDesign build a dish design
 * from that generator and renders it through ShadeDesign with four samples per pixel. It then
 * moves the pixels so their mean matches the base colour and packs them into a Picture as bytes.
 */
#include "DefaultTiles.h"

#include <cmath>
#include <vector>

#include "TileDesign.h"
#include "base/Random.h"
#include "base/Rounding.h"

namespace tz::deflib {
namespace {

constexpr uint64_t kSeed = 0x7e55a21u;
constexpr int kSamplesPerEdge = 2;  // 2 x 2 samples a pixel smooth the edges

// Each pixel averages a 2 x 2 grid of points at the centres of its sub-cells. With side 72, step
// is 1/144, so pixel 0 samples at 0.5/144 and 1.5/144 on each axis, and the last pixel's samples
// stay below 1.
std::vector<Rgb> Render(const TileDesign& design, int side) {
    std::vector<Rgb> pixels(static_cast<size_t>(side) * side);
    const float step = 1.0f / static_cast<float>(side * kSamplesPerEdge);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Rgb sum;
            for (int sy = 0; sy < kSamplesPerEdge; ++sy) {
                for (int sx = 0; sx < kSamplesPerEdge; ++sx) {
                    const Rgb c = ShadeDesign(
                        design, (static_cast<float>(x * kSamplesPerEdge + sx) + 0.5f) * step,
                        (static_cast<float>(y * kSamplesPerEdge + sy) + 0.5f) * step);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            constexpr float kSamples = kSamplesPerEdge * kSamplesPerEdge;
            pixels[static_cast<size_t>(y) * side + x] = {sum.r / kSamples, sum.g / kSamples,
                                                         sum.b / kSamples};
        }
    }
    return pixels;
}

// Moves every pixel by the difference between the wanted and the present average; clamping at
// 0 and 1 leaves a rest, which the next rounds take up.
void ShiftAverageTo(std::vector<Rgb>& pixels, Rgb target) {
    // Worked case: with a mean of 0.4 and a target of 0.5, a pixel at 0.95 is clamped to 1 and
    // gives up 0.05 of its shift. The mean therefore ends just under 0.5, and the next round's
    // smaller shift adds the rest.
    for (int round = 0; round < 6; ++round) {
        double r = 0, g = 0, b = 0;
        for (const Rgb& p : pixels) {
            r += p.r;
            g += p.g;
            b += p.b;
        }
        const double n = static_cast<double>(pixels.size());
        const Rgb shift{target.r - static_cast<float>(r / n), target.g - static_cast<float>(g / n),
                        target.b - static_cast<float>(b / n)};
        for (Rgb& p : pixels)
            p = {Clamp01(p.r + shift.r), Clamp01(p.g + shift.g), Clamp01(p.b + shift.b)};
    }
}

float Fraction(double v) {
    return static_cast<float>(v - std::floor(v));
}

// Hue 0..6 (red, yellow, green, cyan, blue, magenta), saturation and value 0..1.
Rgb FromHsv(float hue, float saturation, float value) {
    // The whole part of hue picks the sector and f blends within it. For example, hue 1.5 gives
    // sector 1 and f 0.5, so red = value * (1 - 0.5 * saturation), half way between value and p.
    const int sector = static_cast<int>(hue) % 6;
    const float f = hue - std::floor(hue);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0:
            return {value, t, p};
        case 1:
            return {q, value, p};
        case 2:
            return {p, value, t};
        case 3:
            return {p, q, value};
        case 4:
            return {t, p, value};
        default:
            return {value, p, q};
    }
}

}  // namespace

Rgb SpreadColour(int index) {
    constexpr double kRatio = 1.2207440846057596;  // the real root of x^4 = x + 1
    const double n = index + 1;
    // Index 0 traces as n = 1. Hue is frac(0.5 + 0.8192) * 6 ≈ 1.92, saturation is frac(0.5 +
    // 0.6710) ≈ 0.17, and value is sqrt(frac(0.5 + 0.5497)) = sqrt(0.0497) ≈ 0.22.
    const float hue = Fraction(0.5 + n / kRatio) * 6;
    const float saturation = Fraction(0.5 + n / (kRatio * kRatio));
    // Brighter colours are the more common ones; dark ones all look much alike.
    const float value = std::sqrt(Fraction(0.5 + n / (kRatio * kRatio * kRatio)));
    return FromHsv(hue, saturation, value);
}

Picture DrawDefaultTile(int index, int side) {
    Random random(kSeed + static_cast<uint64_t>(index));
    const Rgb base = SpreadColour(index);
    std::vector<Rgb> pixels = Render(MakeDesign(random, base), side);
    // ShiftAverageTo runs after rendering, and its clamp leaves every component in 0..1. That
    // keeps Round(p * 255) within 0..255 for the byte casts below.
    ShiftAverageTo(pixels, base);
    Picture tile(side, side);
    for (int y = 0; y < side; ++y) {
        uint8_t* row = tile.Row(y);
        for (int x = 0; x < side; ++x) {
            const Rgb& p = pixels[static_cast<size_t>(y) * side + x];
            // Each pixel takes three bytes in blue, green, red order.
            row[3 * x] = static_cast<uint8_t>(Round(p.b * 255));
            row[3 * x + 1] = static_cast<uint8_t>(Round(p.g * 255));
            row[3 * x + 2] = static_cast<uint8_t>(Round(p.r * 255));
        }
    }
    return tile;
}

}  // namespace tz::deflib
