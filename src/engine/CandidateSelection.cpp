#include "engine/CandidateSelection.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "engine/ShellSort.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tz {
namespace {

// Below this many candidates, or with more small candidates than a sixteenth of the list,
// sorting the whole list costs about as little as replaying.
constexpr size_t kWholeSortBelow = 64;
constexpr size_t kReplayShare = 16;

void SortCandidateList(std::span<const uint16_t> differences, size_t count,
                       std::vector<int32_t>& best, SelectionScratch& scratch) {
    scratch.Keys.assign(differences.begin(), differences.end());
    scratch.Items.resize(differences.size());
    std::iota(scratch.Items.begin(), scratch.Items.end(), 0);
    CandidateSort(std::span<uint16_t>(scratch.Keys), std::span<int32_t>(scratch.Items));
    best.assign(scratch.Items.begin(), scratch.Items.begin() + static_cast<ptrdiff_t>(count));
}

// Inserts d into the short ascending row `smallest` when it is below its last entry.
void InsertIfSmaller(std::vector<uint16_t>& smallest, uint16_t d) {
    if (d >= smallest.back()) return;
    size_t j = smallest.size() - 1;
    while (j > 0 && smallest[j - 1] > d) {
        smallest[j] = smallest[j - 1];
        --j;
    }
    smallest[j] = d;
}

// Groups of differences checked at once against a limit: bit i of AtMost(values, limit) is set
// when values[i] <= limit, for the Width values from `values`.
struct PlainLanes {
    static constexpr size_t Width = 1;
    static uint32_t AtMost(const uint16_t* values, uint16_t limit) { return *values <= limit; }
};

#if defined(__x86_64__)
struct Sse2Lanes {
    static constexpr size_t Width = 8;
    static uint32_t AtMost(const uint16_t* values, uint16_t limit) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values));
        const __m128i over = _mm_subs_epu16(v, _mm_set1_epi16(static_cast<short>(limit)));
        const __m128i small = _mm_cmpeq_epi16(over, _mm_setzero_si128());
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(small, small)) & 0xFF);
    }
};

struct Avx512Lanes {
    static constexpr size_t Width = 32;
    __attribute__((target("avx512f,avx512bw"))) static uint32_t AtMost(const uint16_t* values,
                                                                       uint16_t limit) {
        return _mm512_cmple_epu16_mask(_mm512_loadu_si512(values),
                                       _mm512_set1_epi16(static_cast<short>(limit)));
    }
};
#endif

// Inserts the differences of [begin, end) that beat the row's last entry. A group at a time is
// first checked; once the row holds small values most groups have nothing to insert.
template <class Lanes>
void ScanRun(std::span<const uint16_t> differences, size_t begin, size_t end,
             std::vector<uint16_t>& smallest) {
    size_t i = begin;
    for (; i + Lanes::Width <= end; i += Lanes::Width) {
        if (smallest.back() == 0) return;  // nothing can come below
        for (uint32_t mask = Lanes::AtMost(&differences[i], smallest.back() - 1); mask != 0;
             mask &= mask - 1) {
            InsertIfSmaller(smallest, differences[i + std::countr_zero(mask)]);
        }
    }
    for (; i < end; ++i)
        InsertIfSmaller(smallest, differences[i]);
}

// The count-th smallest difference (count >= 1, at most 10 or so: kept in a short sorted row).
// The candidates around `likelyBest` are scanned first: near the best ones the row soon holds
// small values, whereas a list ordered by red would otherwise keep improving it group by group.
template <class Lanes>
uint16_t Threshold(std::span<const uint16_t> differences, size_t count, size_t likelyBest,
                   std::vector<uint16_t>& smallest) {
    constexpr size_t kNear = 128;
    const size_t m = differences.size();
    const size_t nearBegin = std::min(likelyBest, m) > kNear ? std::min(likelyBest, m) - kNear : 0;
    const size_t nearEnd = std::min(nearBegin + 2 * kNear, m);
    smallest.assign(count, UINT16_MAX);
    ScanRun<Lanes>(differences, nearBegin, nearEnd, smallest);
    ScanRun<Lanes>(differences, 0, nearBegin, smallest);
    ScanRun<Lanes>(differences, nearEnd, m, smallest);
    return smallest.back();
}

// Appends the candidates whose difference is at most `threshold`; false when there are so many
// that replaying would not pay.
template <class Lanes>
bool CollectSmall(std::span<const uint16_t> differences, uint16_t threshold,
                  std::vector<SelectionScratch::Entry>& entries) {
    const size_t m = differences.size();
    auto add = [&](size_t i) {
        entries.push_back({static_cast<int32_t>(i), differences[i], static_cast<int32_t>(i)});
        return entries.size() * kReplayShare <= m;
    };
    size_t i = 0;
    for (; i + Lanes::Width <= m; i += Lanes::Width) {
        for (uint32_t mask = Lanes::AtMost(&differences[i], threshold); mask != 0;
             mask &= mask - 1) {
            if (!add(i + std::countr_zero(mask))) return false;
        }
    }
    for (; i < m; ++i) {
        if (differences[i] <= threshold && !add(i)) return false;
    }
    return true;
}

// The candidates whose difference is at most the count-th smallest one, in `entries`; false
// when there are too many of them.
template <class Lanes>
bool CollectBest(std::span<const uint16_t> differences, size_t count, size_t likelyBest,
                 SelectionScratch& scratch) {
    const uint16_t threshold = Threshold<Lanes>(differences, count, likelyBest, scratch.Keys);
    scratch.Entries.clear();
    return CollectSmall<Lanes>(differences, threshold, scratch.Entries);
}

using CollectFunction = bool (*)(std::span<const uint16_t>, size_t, size_t, SelectionScratch&);

// The collection that checks `width` differences at once; 0 or an unknown width: the widest.
CollectFunction CollectFor(int width) {
    if (width == 1) return CollectBest<PlainLanes>;
#if defined(__x86_64__)
    if (width == 8) return CollectBest<Sse2Lanes>;
    if (width == 32 || __builtin_cpu_supports("avx512bw")) return CollectBest<Avx512Lanes>;
    return CollectBest<Sse2Lanes>;
#else
    return CollectBest<PlainLanes>;
#endif
}

// The gaps of the sort's passes over a list of `listSize` entries, in the order they run.
std::vector<size_t> PassGaps(CandidateOrder order, size_t listSize) {
    std::vector<size_t> gaps;
    if (order == CandidateOrder::KeySort) {
        for (size_t gap = (listSize - 1) / 2; gap > 0; gap /= 2)
            gaps.push_back(gap);
        return gaps;
    }
    size_t h = 1;
    do {
        h = 3 * h + 1;
    } while (h <= listSize);
    do {
        h /= 3;
        gaps.push_back(h);
    } while (h != 1);
    return gaps;
}

// Replays the sort's passes on the small entries; afterwards they hold the positions
// 0 .. n - 1 in the sorted list's order. Both sorts' passes are stable insertion sorts of the
// chains of positions `gap` apart (the key sort's jump to entry 0 ends a chain's insertion,
// entry 0 being the smallest key).
void ReplayPasses(std::vector<SelectionScratch::Entry>& entries, std::span<const size_t> gaps) {
    for (const size_t h : gaps) {
        // Group by chain; inside a chain by key, equal keys keeping their order (stable).
        std::sort(entries.begin(), entries.end(), [h](const auto& a, const auto& b) {
            const size_t chainA = a.Position % h, chainB = b.Position % h;
            if (chainA != chainB) return chainA < chainB;
            if (a.Key != b.Key) return a.Key < b.Key;
            return a.Position < b.Position;
        });
        size_t slot = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            const size_t chain = entries[i].Position % h;
            slot = (i > 0 && chain == entries[i - 1].Position % h) ? slot + h : chain;
            entries[i].Position = static_cast<int32_t>(slot);
        }
    }
}

void SortWholeList(std::span<const uint16_t> differences, size_t count, CandidateOrder order,
                   std::vector<int32_t>& best, SelectionScratch& scratch) {
    if (order == CandidateOrder::KeySort) {
        return KeySortBestCandidates(differences, static_cast<int>(count), best, scratch);
    }
    SortCandidateList(differences, count, best, scratch);
}

}  // namespace

void SelectBestCandidates(std::span<const uint16_t> differences, int count, size_t likelyBest,
                          std::vector<int32_t>& best, SelectionScratch& scratch,
                          CandidateOrder order, int scanWidth) {
    const size_t m = differences.size();
    const size_t k = std::min(static_cast<size_t>(std::max(count, 0)), m);
    best.clear();
    if (k == 0) return;
    if (m < kWholeSortBelow) return SortWholeList(differences, k, order, best, scratch);

    static const CollectFunction widest = CollectFor(0);
    const CollectFunction collectBest = scanWidth == 0 ? widest : CollectFor(scanWidth);
    if (!collectBest(differences, k, likelyBest, scratch))
        return SortWholeList(differences, k, order, best, scratch);
    auto& entries = scratch.Entries;
    // The key sort's list starts with its fixed entry 0 (difference 0, no candidate).
    const bool keySort = order == CandidateOrder::KeySort;
    if (keySort) {
        for (auto& entry : entries)
            ++entry.Position;
        entries.insert(entries.begin(), {0, 0, -1});
    }
    // Without equal differences any correct sort gives the same order: by difference.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.Key < b.Key; });
    const bool tied =
        std::adjacent_find(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.Key == b.Key;
        }) != entries.end();
    if (tied) {
        ReplayPasses(entries, PassGaps(order, keySort ? m + 1 : m));
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.Position < b.Position; });
    }
    // Entry 0 of the key sort keeps the first place: no difference is below 0.
    const size_t skip = keySort ? 1 : 0;
    for (size_t i = 0; i < k; ++i)
        best.push_back(entries[skip + i].Candidate);
}

std::vector<int> CandidateScanWidths() {
    std::vector<int> widths{1};
#if defined(__x86_64__)
    widths.push_back(8);
    if (__builtin_cpu_supports("avx512bw")) widths.push_back(32);
#endif
    return widths;
}

void KeySortBestCandidates(std::span<const uint16_t> differences, int count,
                           std::vector<int32_t>& best, SelectionScratch& scratch) {
    scratch.Keys.resize(differences.size() + 1);
    scratch.Items.resize(differences.size() + 1);
    scratch.Keys[0] = 0;
    std::copy(differences.begin(), differences.end(), scratch.Keys.begin() + 1);
    std::iota(scratch.Items.begin(), scratch.Items.end(), -1);
    KeySort(std::span<uint16_t>(scratch.Keys), std::span<int32_t>(scratch.Items));
    const size_t taken = std::min(static_cast<size_t>(std::max(count, 0)), differences.size());
    best.assign(scratch.Items.begin() + 1,
                scratch.Items.begin() + 1 + static_cast<ptrdiff_t>(taken));
}

}  // namespace tz
