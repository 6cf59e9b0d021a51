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

uint8_t FlatReducedSample(int16_t dc, int16_t quant) {
    return IdctLimit(Descale(int64_t{dc} * quant << kPass1Bits, kPass1Bits + 3));
}

void Idct2x2(const int16_t* coefficients, const int16_t* quant, uint8_t out[4]) {
    // Columns first, rows 0 and 1 of the result kept for columns 0, 1, 3, 5 and 7.
    int64_t work[2][8] = {};
    for (int column : {0, 1, 3, 5, 7}) {
        const auto at = [&](int row) {
            return int64_t{coefficients[row * 8 + column]} * quant[row * 8 + column];
        };
        const int64_t even = at(0) << (kConstBits + 2);
        const int64_t odd = OddPart(at(1), at(3), at(5), at(7));
        work[0][column] = static_cast<int>(Descale(even + odd, kConstBits - kPass1Bits + 2));
        work[1][column] = static_cast<int>(Descale(even - odd, kConstBits - kPass1Bits + 2));
    }
    constexpr int kRowBits = kConstBits + kPass1Bits + 3 + 2;
    for (int row = 0; row < 2; ++row) {
        const int64_t* w = work[row];
        const int64_t even = w[0] << (kConstBits + 2);
        const int64_t odd = OddPart(w[1], w[3], w[5], w[7]);
        out[2 * row] = IdctLimit(Descale(even + odd, kRowBits));
        out[2 * row + 1] = IdctLimit(Descale(even - odd, kRowBits));
    }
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
