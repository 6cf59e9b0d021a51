#include "app/io/JpegScaledPixels.h"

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
int64_t OddPart(int64_t v1, int64_t v3, int64_t v5, int64_t v7) {
    return v7 * -5906 + v5 * 6967 + v3 * -10426 + v1 * 29692;
}

// libjpeg-turbo runs the 2x2 inverse DCT either in C, with wide sums and a range limit that
// wraps far-out values around, or with SIMD in 16- and 32-bit lanes that wrap or saturate. The
// two agree while the dequantized coefficients and the first pass's odd columns fit in 16 bits,
// every sum (with its rounding) fits in 32 bits, and the results lie within [-512, 511]. Only
// damaged data goes beyond; this notes whether it did.
struct Lanes {
    bool Agree = true;
    int64_t Fit(int64_t value, int64_t low, int64_t high) {
        Agree = Agree && value >= low && value <= high;
        return value;
    }
    // A sum before a Descale by up to 20 bits: the rounding term is added in the lane too.
    int64_t Sum(int64_t value) {
        Fit(value, INT32_MIN, INT32_MAX - (int64_t{1} << 19));
        return value;
    }
};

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
    Lanes lanes;
    const int64_t dequantized = lanes.Fit(int64_t{dc} * quant, INT16_MIN, INT16_MAX);
    const int64_t value = lanes.Fit(Descale(dequantized << kPass1Bits, kPass1Bits + 3), -512, 511);
    sample = IdctLimit(value);
    return lanes.Agree;
}

bool Idct2x2(const int16_t* coefficients, const int16_t* quant, uint8_t out[4]) {
    Lanes lanes;
    // Columns first, rows 0 and 1 of the result kept for columns 0, 1, 3, 5 and 7.
    int64_t work[2][8] = {};
    for (int column : {0, 1, 3, 5, 7}) {
        const auto at = [&](int row) {
            const int64_t value = int64_t{coefficients[row * 8 + column]} * quant[row * 8 + column];
            return lanes.Fit(value, INT16_MIN, INT16_MAX);
        };
        const int64_t even = at(0) << (kConstBits + 2);
        const int64_t odd = OddPart(at(1), at(3), at(5), at(7));
        for (int row = 0; row < 2; ++row) {
            const int64_t sum = lanes.Sum(row == 0 ? even + odd : even - odd);
            work[row][column] = Descale(sum, kConstBits - kPass1Bits + 2);
            // The second pass takes the odd columns as 16-bit values.
            if (column != 0) lanes.Fit(work[row][column], INT16_MIN, INT16_MAX);
        }
    }
    constexpr int kRowBits = kConstBits + kPass1Bits + 3 + 2;
    for (int row = 0; row < 2; ++row) {
        const int64_t* w = work[row];
        const int64_t even = w[0] << (kConstBits + 2);
        const int64_t odd = OddPart(w[1], w[3], w[5], w[7]);
        for (int column = 0; column < 2; ++column) {
            const int64_t sum = lanes.Sum(column == 0 ? even + odd : even - odd);
            out[2 * row + column] = IdctLimit(lanes.Fit(Descale(sum, kRowBits), -512, 511));
        }
    }
    return lanes.Agree;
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
