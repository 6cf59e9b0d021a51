/*
 * Makes seeded value noise. LatticeValue hashes integer grid corners with the seed into 0..1, and
 * ValueNoise blends the four corners around a point with smoothstep weights. Grain adds three
 * octaves of it.
 */
#include "Shading.h"

namespace tz::deflib {
namespace {

float LatticeValue(int x, int y, uint32_t seed) {
    uint32_t h =
        seed ^ (static_cast<uint32_t>(x) * 0x8da6b343u) ^ (static_cast<uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 24 bits are divided by their maximum, so the result covers 0 to 1 with both ends
    // included.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

}  // namespace

float ValueNoise(float x, float y, float frequency, uint32_t seed) {
    const float fx = x * frequency;
    const float fy = y * frequency;
    // floor, not truncation, so negative coordinates fall into the cell below and do not repeat
    // cell 0.
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    // Smoothstep weights make the surface flat at the lattice points, so cell edges show no
    // creases.
    const float tx = Smoothstep(0, 1, fx - static_cast<float>(ix));
    const float ty = Smoothstep(0, 1, fy - static_cast<float>(iy));
    const float top = LatticeValue(ix, iy, seed) +
                      (LatticeValue(ix + 1, iy, seed) - LatticeValue(ix, iy, seed)) * tx;
    const float bottom = LatticeValue(ix, iy + 1, seed) +
                         (LatticeValue(ix + 1, iy + 1, seed) - LatticeValue(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

float Grain(float x, float y, float frequency, uint32_t seed) {
    // Weights of 4, 2 and 1 over 7 keep the sum in 0..1, with each finer octave half as strong.
    return (ValueNoise(x, y, frequency, seed) * 4 + ValueNoise(x, y, frequency * 2, seed + 1) * 2 +
            ValueNoise(x, y, frequency * 4, seed + 2)) /
           7;
}

}  // namespace tz::deflib
