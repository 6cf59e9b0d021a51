#include "resample/Passes.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "resample/AcrossRow.h"
#include "resample/MixRows.h"
#include "resample/TwoTapAcross.h"

namespace tz::resample {
namespace {

// The last step of a pass: divides a weighted sum by the product of the two tables' totals,
// rounds to the nearest whole number (halves to even) and clamps to a byte.
uint8_t ToByte(int64_t value) {
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
}

// For totals that are a power of two (all kernel tables): a shift, without branches.
class ShiftNormaliser {
  public:
    explicit ShiftNormaliser(int shift)
        : shift_(shift),
          bias_(shift > 0 ? (int64_t{1} << (shift - 1)) - 1 : 0),
          parity_(shift > 0 ? 1 : 0) {}

    uint8_t operator()(int64_t sum) const {
        // Adding just under a half, plus one when the quotient is odd, rounds halves to even.
        return ToByte((sum + bias_ + ((sum >> shift_) & parity_)) >> shift_);
    }

  private:
    int shift_;
    int64_t bias_;
    int64_t parity_;
};

// For other totals (exact box means): a division.
class DivideNormaliser {
  public:
    explicit DivideNormaliser(int64_t total) : total_(total) {}

    uint8_t operator()(int64_t sum) const {
        if (sum <= 0) return 0;
        const int64_t quotient = sum / total_;
        const int64_t twiceRest = 2 * (sum - quotient * total_);
        const bool up = twiceRest > total_ || (twiceRest == total_ && (quotient & 1) != 0);
        return ToByte(quotient + up);
    }

  private:
    int64_t total_;
};

// The power of two that `total` is, or -1.
int ShiftOf(int64_t total) {
    if ((total & (total - 1)) != 0) return -1;
    int shift = 0;
    while ((int64_t{1} << shift) < total)
        ++shift;
    return shift;
}

// column[i] = sum over the taps of weight * source row value, for every byte of a source row.
void VerticalPass(const Picture& source, const AxisWeights& vertical, int y, int32_t* column) {
    const int32_t* weights = &vertical.weights[static_cast<size_t>(y) * vertical.taps];
    const size_t count = source.RowBytes();
    const uint8_t* row = source.Row(vertical.first[y]);
    for (size_t i = 0; i < count; ++i)
        column[i] = weights[0] * row[i];
    for (int t = 1; t < vertical.taps; ++t) {
        const int32_t weight = weights[t];
        if (weight == 0) continue;  // padding at the window's end
        row = source.Row(vertical.first[y] + t);
        for (size_t i = 0; i < count; ++i)
            column[i] += weight * row[i];
    }
}

// Taps > 0 fixes the window length at compile time, so the loops unroll: the short windows of
// enlargements (1 to 4 taps) are the bulk of the work for 100-megapixel mosaics.
template <int Channels, int Taps, class Normaliser>
void HorizontalPass(const int32_t* column, const AxisWeights& horizontal,
                    const Normaliser normalise, uint8_t* out) {
    const int width = static_cast<int>(horizontal.first.size());
    const int taps = Taps > 0 ? Taps : horizontal.taps;
    for (int x = 0; x < width; ++x) {
        const int32_t* weights = &horizontal.weights[static_cast<size_t>(x) * taps];
        const int32_t* in = column + static_cast<size_t>(horizontal.first[x]) * Channels;
        int64_t sum[Channels] = {};
        for (int t = 0; t < taps; ++t)
            for (int c = 0; c < Channels; ++c)
                sum[c] += int64_t{weights[t]} * in[t * Channels + c];
        for (int c = 0; c < Channels; ++c)
            out[c] = normalise(sum[c]);
        out += Channels;
    }
}

// Below about a million multiply-adds (a small tile) starting threads costs more than it saves.
bool WorthThreads(const Picture& source, const Picture& target, const AxisWeights& horizontal,
                  const AxisWeights& vertical) {
    const double work = static_cast<double>(target.Height()) *
                        (static_cast<double>(source.RowBytes()) * vertical.taps +
                         static_cast<double>(target.RowBytes()) * horizontal.taps);
    return work >= 1e6;
}

template <int Channels, int Taps, class Normaliser>
void FilterRows(const Picture& source, Picture& target, const AxisWeights& horizontal,
                const AxisWeights& vertical, const Normaliser& normalise) {
    const int threads =
        WorthThreads(source, target, horizontal, vertical) ? omp_get_max_threads() : 1;
    const size_t rowValues = source.RowBytes();
    std::vector<int32_t> columns(rowValues * threads);  // one row for each thread
#pragma omp parallel num_threads(threads)
    {
        int32_t* column = columns.data() + rowValues * omp_get_thread_num();
        // Small chunks of rows: a thread that the system holds back delays the others little.
#pragma omp for schedule(dynamic, 8)
        for (int y = 0; y < target.Height(); ++y) {
            VerticalPass(source, vertical, y, column);
            HorizontalPass<Channels, Taps>(column, horizontal, normalise, target.Row(y));
        }
    }
}

// ---- Enlarging rows: across first, then down ----
// A target row of an enlargement mixes few source rows, and many target rows mix the same ones.
// Filtering each source row across once and then mixing whole filtered rows with one weight per
// row gives the same whole-number sums (the order of the additions does not matter), but the
// mixing runs down contiguous rows with the weights fixed, two values at a time. With weights
// that are never negative every product and sum stays below 2^53, so it is exact in doubles;
// a power-of-two total then divides exactly, and the processor's conversion rounds halves to
// even, as the shift normaliser does.

// The filtered source rows a thread keeps: at most `taps` at a time, each in a slot of its own.
class AcrossRows {
  public:
    AcrossRows(int taps, size_t values)
        : values_(values), rowInSlot_(taps, -1), data_(taps * values) {}

    template <int Channels, int Taps>
    const int32_t* Row(const Picture& source, const AxisWeights& horizontal,
                       const TwoTapAcross& twoTaps, int y) {
        const size_t slot = static_cast<size_t>(y) % rowInSlot_.size();
        int32_t* row = data_.data() + slot * values_;
        if (rowInSlot_[slot] != y) {
            if (twoTaps.Usable())
                twoTaps.Filter(source.Row(y), row);
            else
                AcrossRow<Channels, Taps>(source.Row(y), horizontal, row);
            rowInSlot_[slot] = y;
        }
        return row;
    }

  private:
    size_t values_;
    std::vector<int> rowInSlot_;
    std::vector<int32_t> data_;
};

// A thread's work space, made before the threads start so that they allocate nothing: its
// filtered rows, and the rows and weights of the target row it mixes.
struct MixScratch {
    MixScratch(int taps, size_t values) : Rows(taps, values), Mixed(taps), Weights(taps) {}
    AcrossRows Rows;
    std::vector<const int32_t*> Mixed;
    std::vector<double> Weights;
};

template <int Channels, int Taps>
void EnlargeRows(const Picture& source, Picture& target, const AxisWeights& horizontal,
                 const AxisWeights& vertical, int shift) {
    const int threads =
        WorthThreads(source, target, horizontal, vertical) ? omp_get_max_threads() : 1;
    const size_t values = target.RowBytes();
    const int taps = vertical.taps;
    const double scale = std::ldexp(1.0, -shift);
    const MixFunction mix = MixRowsFor(taps);
    const TwoTapAcross twoTaps(horizontal, Channels, source.RowBytes());
    std::vector<MixScratch> scratches(threads, MixScratch(taps, values));
#pragma omp parallel num_threads(threads)
    {
        MixScratch& scratch = scratches[omp_get_thread_num()];
        // Runs of neighbouring rows share most of their filtered source rows.
#pragma omp for schedule(dynamic, 32)
        for (int y = 0; y < target.Height(); ++y) {
            for (int t = 0; t < taps; ++t) {
                scratch.Mixed[t] = scratch.Rows.Row<Channels, Taps>(source, horizontal, twoTaps,
                                                                    vertical.first[y] + t);
                scratch.Weights[t] = vertical.weights[static_cast<size_t>(y) * taps + t];
            }
            mix(scratch.Mixed.data(), scratch.Weights.data(), taps, scale, values, target.Row(y));
        }
    }
}

bool NoNegativeWeights(const AxisWeights& axis) {
    return std::none_of(axis.weights.begin(), axis.weights.end(), [](int32_t w) { return w < 0; });
}

// Calls `loop` with the window length as a compile-time constant for the common short windows
// (0 stands for any other length), so that the choice is made once, outside the loops.
template <class Loop>
void WithTaps(int taps, const Loop& loop) {
    switch (taps) {
        case 1:
            return loop(std::integral_constant<int, 1>{});
        case 2:
            return loop(std::integral_constant<int, 2>{});
        case 3:
            return loop(std::integral_constant<int, 3>{});
        case 4:
            return loop(std::integral_constant<int, 4>{});
        default:
            return loop(std::integral_constant<int, 0>{});
    }
}

template <int Channels, class Normaliser>
void ApplyRows(const Picture& source, Picture& target, const AxisWeights& horizontal,
               const AxisWeights& vertical, const Normaliser& normalise) {
    WithTaps(horizontal.taps, [&](auto taps) {
        FilterRows<Channels, decltype(taps)::value>(source, target, horizontal, vertical,
                                                    normalise);
    });
}

template <int Channels>
void EnlargeAcrossFirst(const Picture& source, Picture& target, const AxisWeights& horizontal,
                        const AxisWeights& vertical, int shift) {
    WithTaps(horizontal.taps, [&](auto taps) {
        EnlargeRows<Channels, decltype(taps)::value>(source, target, horizontal, vertical, shift);
    });
}

// One tap on both axes (nearest-neighbour tables): a tap's weight is the whole total, so each
// target pixel is its source pixel as it is.
template <int Channels>
void PickPixels(const Picture& source, Picture& target, const AxisWeights& horizontal,
                const AxisWeights& vertical) {
    const int threads =
        WorthThreads(source, target, horizontal, vertical) ? omp_get_max_threads() : 1;
    const int width = target.Width();
#pragma omp parallel for schedule(dynamic, 8) num_threads(threads)
    for (int y = 0; y < target.Height(); ++y) {
        const uint8_t* in = source.Row(vertical.first[y]);
        uint8_t* out = target.Row(y);
        for (int x = 0; x < width; ++x, out += Channels)
            std::copy_n(in + static_cast<size_t>(horizontal.first[x]) * Channels, Channels, out);
    }
}

// Picks the route and the normaliser once, outside the loops. `enlarges`: the whole vertical
// table makes more rows than the source has (the target may hold only some of them).
template <int Channels>
void ApplyRows(const Picture& source, Picture& target, const AxisWeights& horizontal,
               const AxisWeights& vertical, bool enlarges) {
    const int64_t total = horizontal.total * vertical.total;
    const int shift = ShiftOf(total);
    if (shift >= 0 && enlarges && NoNegativeWeights(horizontal) && NoNegativeWeights(vertical)) {
        return EnlargeAcrossFirst<Channels>(source, target, horizontal, vertical, shift);
    }
    if (horizontal.taps == 1 && vertical.taps == 1)
        return PickPixels<Channels>(source, target, horizontal, vertical);
    if (shift >= 0)
        ApplyRows<Channels>(source, target, horizontal, vertical, ShiftNormaliser(shift));
    else
        ApplyRows<Channels>(source, target, horizontal, vertical, DivideNormaliser(total));
}

void ApplyRows(const Picture& source, Picture& target, const AxisWeights& horizontal,
               const AxisWeights& vertical, bool enlarges) {
    if (source.Format() == PixelFormat::Bgra32)
        ApplyRows<4>(source, target, horizontal, vertical, enlarges);
    else
        ApplyRows<3>(source, target, horizontal, vertical, enlarges);
}

}  // namespace

void ApplyAxisWeights(const Picture& source, Picture& target, const AxisWeights& horizontal,
                      const AxisWeights& vertical) {
    ApplyRows(source, target, horizontal, vertical, target.Height() >= source.Height());
}

void ApplyAxisWeightsToRows(const Picture& source, Picture& target, const AxisWeights& horizontal,
                            const AxisWeights& vertical, int top) {
    AxisWeights rows;
    rows.taps = vertical.taps;
    rows.total = vertical.total;
    const auto first = vertical.first.begin() + top;
    rows.first.assign(first, first + target.Height());
    const auto weights = vertical.weights.begin() + static_cast<ptrdiff_t>(top) * vertical.taps;
    rows.weights.assign(weights, weights + static_cast<ptrdiff_t>(target.Height()) * vertical.taps);
    const bool enlarges = vertical.first.size() >= static_cast<size_t>(source.Height());
    ApplyRows(source, target, horizontal, rows, enlarges);
}

}  // namespace tz::resample
