#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/KernelVariants.h"

namespace tz {

// An opaque mosaic byte m over an overlay byte o at blend bar position p (0..100):
// round((m (255 - p) + o p) / 255). No such sum divided by 255 ends in a half, so adding 127
// and cutting rounds, and for x below 65535, x div 255 is (x + 1 + x div 256) div 256.
inline uint8_t BlendOpaque(uint32_t m, uint32_t o, uint32_t p) {
    const uint32_t x = m * (255 - p) + o * p + 127;
    return static_cast<uint8_t>((x + 1 + (x >> 8)) >> 8);
}

// out[i] := BlendOpaque(m[i], o[i], p) for i < bytes: runs of two 24-bit rows.
void BlendOpaqueBytes(const uint8_t* m, const uint8_t* o, uint8_t* out, size_t bytes, uint32_t p);

// The forms of BlendOpaqueBytes this processor may run, the plain one (a byte at a time) first
// and the one BlendOpaqueBytes runs last, so that tests reach each of them.
using BlendBytesFunction = void (*)(const uint8_t* m, const uint8_t* o, uint8_t* out, size_t bytes,
                                    uint32_t p);
std::vector<KernelVariant<BlendBytesFunction>> BlendOpaqueBytesVariants();

}  // namespace tz
