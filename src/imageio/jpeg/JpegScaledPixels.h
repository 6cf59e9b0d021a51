#pragma once

#include <cstdint>

namespace tz {

// The pixel arithmetic of libjpeg-turbo's 1/8-scale decoding, reproduced exactly.

// A block's one sample at 1x1: an eighth of its dequantized DC coefficient, centred on 128,
// through the inverse DCT's range limit.
uint8_t DcSample(int16_t dc, int16_t quant);

// A block's 2x2 samples (out[0], out[1] the top row, out[2], out[3] the bottom row) by the
// reduced inverse DCT, which takes coefficients 0, 1, 3, 5 and 7 of each direction.
// `coefficients` and `quant` are in natural (row by row) order. False for coefficients so far
// out that libjpeg-turbo's C and SIMD versions of the transform would differ (damaged data).
bool Idct2x2(const int16_t* coefficients, const int16_t* quant, uint8_t out[4]);

// The 2x2 inverse DCT's one sample when it takes no coefficient but the DC; false as above.
bool FlatReducedSample(int16_t dc, int16_t quant, uint8_t& sample);

// One row of YCbCr samples to BGR pixels.
void YccRowToBgr(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* bgr, int width);

}  // namespace tz
