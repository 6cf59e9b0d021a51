#include "imageio/jpeg/JpegScaledPixels.h"

#include <algorithm>
#include <array>

namespace tz {
namespace {

// The inverse DCT's range limit, indexed by the value & 1023: -128..127 map to 0..255, values
// above clip to 255 and below to 0, far-out values wrap around as libjpeg's table does.
uint8_t IdctLimit(int64_t value) {
    const int index = static_cast<int>(value) & 1023;
    if (index < 128) return static_cast<uint8_t>(index + 128);
    if (index < 512) return 255;
    if (index < 896) return 0;
    return static_cast<uint8_t>(index - 896);
}

int64_t Descale(int64_t value, int bits) {
    return (value + (int64_t{1} << (bits - 1))) >> bits;
}

constexpr int kConstBits = 13;
constexpr int kPass1Bits = 2;

// The reduced DCT's odd part, from the values at positions 1, 3, 5 and 7.
int32_t OddPart(int32_t v1, int32_t v3, int32_t v5, int32_t v7) {
    return v7 * -5906 + v5 * 6967 + v3 * -10426 + v1 * 29692;
}

// libjpeg-turbo runs the 2x2 inverse DCT either in C, with wide sums and a range limit that
// wraps far-out values around, or with SIMD in 16- and 32-bit lanes that wrap or saturate. With
// dequantized coefficients up to this size every lane keeps its values (sums within 32 bits,
// the first pass's odd columns within 16), and the two agree wherever the result lies within
// [-512, 511]. An 8-bit JPEG's coefficients stay below about 1150; only damaged data goes
// beyond.
constexpr int kLaneSafeCoefficient = 2048;

bool LaneSafe(int32_t dequantized) {
    return dequantized >= -kLaneSafeCoefficient && dequantized <= kLaneSafeCoefficient;
}

struct YccTables {
    std::array<int, 256> CrR, CbB, CrG, CbG;
    YccTables() {
        constexpr int kScale = 16;
        constexpr int64_t kHalf = int64_t{1} << (kScale - 1);
        const auto fix = [](double v) { return static_cast<int64_t>(v * (1 << kScale) + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const int64_t x = i - 128;
            CrR[i] = static_cast<int>((fix(1.40200) * x + kHalf) >> kScale);
            CbB[i] = static_cast<int>((fix(1.77200) * x + kHalf) >> kScale);
            CrG[i] = static_cast<int>(-fix(0.71414) * x);
            CbG[i] = static_cast<int>(-fix(0.34414) * x + kHalf);
        }
    }
};

uint8_t Clamp(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

uint8_t DcSample(int16_t dc, int16_t quant) {
    return IdctLimit(Descale(int{dc} * quant, 3));
}

bool FlatReducedSample(int16_t dc, int16_t quant, uint8_t& sample) {
    const int32_t dequantized = int32_t{dc} * quant;
    sample = IdctLimit(Descale(dequantized * 4, 5));
    return LaneSafe(dequantized);
}

bool Idct2x2(const int16_t* coefficients, const int16_t* quant, uint8_t out[4]) {
    // The transform takes rows and columns 0, 1, 3, 5 and 7.
    constexpr int kTaken[5] = {0, 1, 3, 5, 7};
    int32_t dequantized[5][5];
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int at = kTaken[row] * 8 + kTaken[column];
            dequantized[row][column] = int32_t{coefficients[at]} * quant[at];
            if (!LaneSafe(dequantized[row][column])) return false;
        }
    }
    // Columns first, then the two rows of the result.
    int32_t work[2][5];
    for (int column = 0; column < 5; ++column) {
        const auto d = [&](int row) { return dequantized[row][column]; };
        const int32_t even = d(0) * (1 << (kConstBits + 2));
        const int32_t odd = OddPart(d(1), d(2), d(3), d(4));
        work[0][column] = static_cast<int32_t>(Descale(even + odd, kConstBits - kPass1Bits + 2));
        work[1][column] = static_cast<int32_t>(Descale(even - odd, kConstBits - kPass1Bits + 2));
    }
    constexpr int kRowBits = kConstBits + kPass1Bits + 3 + 2;
    bool agree = true;
    for (int row = 0; row < 2; ++row) {
        const int32_t* w = work[row];
        const int32_t even = w[0] * (1 << (kConstBits + 2));
        const int32_t odd = OddPart(w[1], w[2], w[3], w[4]);
        for (int column = 0; column < 2; ++column) {
            const int64_t value = Descale(column == 0 ? even + odd : even - odd, kRowBits);
            agree = agree && value >= -512 && value <= 511;
            out[2 * row + column] = IdctLimit(value);
        }
    }
    return agree;
}

void YccRowToBgr(const uint8_t* y, const uint8_t* cb, const uint8_t* cr, uint8_t* bgr, int width) {
    static const YccTables tables;
    for (int x = 0; x < width; ++x, bgr += 3) {
        bgr[0] = Clamp(y[x] + tables.CbB[cb[x]]);
        bgr[1] = Clamp(y[x] + ((tables.CbG[cb[x]] + tables.CrG[cr[x]]) >> 16));
        bgr[2] = Clamp(y[x] + tables.CrR[cr[x]]);
    }
}

}  // namespace tz
