#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/KernelVariants.h"
#include "workspace/EngineTables.h"

namespace tz {

// The colour difference of two signatures: the sum over the nine blocks of the absolute red,
// green and blue differences, 0..6885. Plain version, one byte at a time.
int ColourDifference(const BlockSignature& a, const BlockSignature& b);

// The colour differences of many tiles against one cell: differences[i] for tiles[i]. Uses the
// processor's sum of absolute byte differences where it has one; the result is the same.
void ColourDifferences(std::span<const BlockSignature> tiles, const BlockSignature& cell,
                       std::span<uint16_t> differences);

// The forms of ColourDifferences this processor may run, the plain one first and the one
// ColourDifferences runs last, so that tests and benchmarks reach each of them.
using DifferencesFunction = void (*)(std::span<const BlockSignature> tiles,
                                     const BlockSignature& cell, std::span<uint16_t> differences);
std::vector<KernelVariant<DifferencesFunction>> ColourDifferenceVariants();

}  // namespace tz
