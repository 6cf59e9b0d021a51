#include "app/resample/Passes.h"

#include <omp.h>

#include <algorithm>
#include <vector>

namespace tz::resample {
namespace {

// Divides a weighted sum by the product of the two tables' totals: rounds to the nearest whole
// number, halves to even, and clamps to a byte.
class Normaliser {
  public:
    explicit Normaliser(int64_t total) : total_(total), shift_(ShiftOf(total)) {}

    uint8_t operator()(int64_t sum) const {
        if (sum <= 0) return 0;
        const int64_t quotient = shift_ >= 0 ? sum >> shift_ : sum / total_;
        const int64_t twiceRest = 2 * (sum - quotient * total_);
        const bool up = twiceRest > total_ || (twiceRest == total_ && (quotient & 1) != 0);
        return static_cast<uint8_t>(std::min<int64_t>(quotient + up, 255));
    }

  private:
    // The power of two that `total` is, or -1: shifting is much faster than dividing.
    static int ShiftOf(int64_t total) {
        if ((total & (total - 1)) != 0) return -1;
        int shift = 0;
        while ((int64_t{1} << shift) < total)
            ++shift;
        return shift;
    }

    int64_t total_;
    int shift_;
};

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

template <int Channels>
void HorizontalPass(const int32_t* column, const AxisWeights& horizontal,
                    const Normaliser& normalise, uint8_t* out) {
    const int width = static_cast<int>(horizontal.first.size());
    const int taps = horizontal.taps;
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

template <int Channels>
void ApplyRows(const Picture& source, Picture& target, const AxisWeights& horizontal,
               const AxisWeights& vertical) {
    const Normaliser normalise(horizontal.total * vertical.total);
    const int threads =
        WorthThreads(source, target, horizontal, vertical) ? omp_get_max_threads() : 1;
    const size_t rowValues = source.RowBytes();
    std::vector<int32_t> columns(rowValues * threads);  // one row for each thread
#pragma omp parallel num_threads(threads)
    {
        int32_t* column = columns.data() + rowValues * omp_get_thread_num();
#pragma omp for schedule(static)
        for (int y = 0; y < target.Height(); ++y) {
            VerticalPass(source, vertical, y, column);
            HorizontalPass<Channels>(column, horizontal, normalise, target.Row(y));
        }
    }
}

}  // namespace

void ApplyAxisWeights(const Picture& source, Picture& target, const AxisWeights& horizontal,
                      const AxisWeights& vertical) {
    if (source.Format() == PixelFormat::Bgra32)
        ApplyRows<4>(source, target, horizontal, vertical);
    else
        ApplyRows<3>(source, target, horizontal, vertical);
}

}  // namespace tz::resample
