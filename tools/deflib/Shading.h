#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Small colour and shape helpers for drawing the default library's tiles. Coordinates run over
// the tile from 0 to 1; colours are red, green, blue from 0 to 1.
namespace tz::deflib {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline float Luma(Rgb c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}
// Towards white by `amount` (0..1).
inline Rgb Lighter(Rgb c, float amount) {
    return Mix(c, {1, 1, 1}, amount);
}
// Towards black by `amount` (0..1).
inline Rgb Darker(Rgb c, float amount) {
    return Mix(c, {0, 0, 0}, amount);
}
// The grey of the same brightness, mixed in by `amount`: a calmer version of the colour.
inline Rgb Muted(Rgb c, float amount) {
    const float y = Luma(c);
    return Mix(c, {y, y, y}, amount);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Smoothstep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}
// Coverage of a shape from its signed distance (negative inside), with an edge `soft` wide.
inline float Inside(float distance, float soft = 0.012f) {
    return 1.0f - Smoothstep(-soft, soft, distance);
}
inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Smooth value noise in 0..1 with features about 1/frequency apart; `seed` picks the pattern.
float ValueNoise(float x, float y, float frequency, uint32_t seed);
// Three octaves of value noise, 0..1.
float Grain(float x, float y, float frequency, uint32_t seed);

}  // namespace tz::deflib
