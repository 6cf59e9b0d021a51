#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/KernelVariants.h"

namespace tz {

// A tile byte drawn over a picture byte `under` keeping `share` percent (0..100) of the picture:
// round((share x under + (100 - share) x tile) / 100), halves to even.
uint8_t BlendTileByte(int share, uint8_t under, uint8_t tile);

// BlendTileByte over a row: under[i] := BlendTileByte(share, under[i], tile[i]) for i < bytes.
void BlendTileRow(int share, const uint8_t* tile, uint8_t* under, size_t bytes);

// The forms of BlendTileRow this processor may run, the plain one (a byte at a time) first and
// the one BlendTileRow runs last, so that tests reach each of them.
using TileRowFunction = void (*)(int share, const uint8_t* tile, uint8_t* under, size_t bytes);
std::vector<KernelVariant<TileRowFunction>> TileBlendVariants();

}  // namespace tz
