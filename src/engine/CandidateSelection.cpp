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

// The selection looks at the differences in groups: positions fall into kClasses classes,
// i mod kClasses, and each Lanes type checks Width of them at once. AtMost(values, limit) has
// bit i set when values[i] <= limit, for the Width values from `values`; Minima lowers
// minima[c] to the smallest difference of class c in the first `groups` groups of kClasses.
constexpr size_t kClasses = 32;

struct PlainLanes {
    static constexpr size_t Width = 1;
    static uint32_t AtMost(const uint16_t* values, uint16_t limit) { return *values <= limit; }
    static void Minima(const uint16_t* values, size_t groups, uint16_t* minima) {
        for (size_t g = 0; g < groups; ++g, values += kClasses) {
            for (size_t c = 0; c < kClasses; ++c)
                minima[c] = std::min(minima[c], values[c]);
        }
    }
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
    // Unsigned minima from the signed ones, the values shifted by 2^15.
    static void Minima(const uint16_t* values, size_t groups, uint16_t* minima) {
        const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
        __m128i lowest[4];
        for (int r = 0; r < 4; ++r) {
            lowest[r] = _mm_xor_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(minima + 8 * r)), flip);
        }
        for (size_t g = 0; g < groups; ++g, values += kClasses) {
            for (int r = 0; r < 4; ++r) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + 8 * r));
                lowest[r] = _mm_min_epi16(lowest[r], _mm_xor_si128(v, flip));
            }
        }
        for (int r = 0; r < 4; ++r) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(minima + 8 * r),
                             _mm_xor_si128(lowest[r], flip));
        }
    }
};

struct Avx512Lanes {
    static constexpr size_t Width = 32;
    __attribute__((target("avx512f,avx512bw"))) static uint32_t AtMost(const uint16_t* values,
                                                                       uint16_t limit) {
        return _mm512_cmple_epu16_mask(_mm512_loadu_si512(values),
                                       _mm512_set1_epi16(static_cast<short>(limit)));
    }
    __attribute__((target("avx512f,avx512bw"))) static void Minima(const uint16_t* values,
                                                                   size_t groups,
                                                                   uint16_t* minima) {
        __m512i lowest = _mm512_loadu_si512(minima);
        for (size_t g = 0; g < groups; ++g, values += kClasses)
            lowest = _mm512_min_epu16(lowest, _mm512_loadu_si512(values));
        _mm512_storeu_si512(minima, lowest);
    }
};
#endif

// The n-th smallest of `values` (1 <= n <= values.size()), found with a short sorted row of the
// n smallest: n is at most kClasses and the values are few, where this beats a general selection.
uint16_t NthSmallest(std::span<const uint16_t> values, size_t n, std::vector<uint16_t>& row) {
    row.assign(n, UINT16_MAX);
    for (const uint16_t v : values) {
        if (v >= row.back()) continue;
        size_t j = n - 1;
        for (; j > 0 && row[j - 1] > v; --j)
            row[j] = row[j - 1];
        row[j] = v;
    }
    return row.back();
}

// A difference that at least `count` candidates (count <= kClasses <= m / 2) do not exceed: the
// count-th smallest of the smallest differences of the classes over the whole groups, each a
// different candidate's. It is never below the count-th smallest difference of the list, and
// seldom far above it.
template <class Lanes>
uint16_t UpperBound(std::span<const uint16_t> differences, size_t count,
                    SelectionScratch& scratch) {
    auto& minima = scratch.Keys;
    minima.assign(kClasses, UINT16_MAX);
    Lanes::Minima(differences.data(), differences.size() / kClasses, minima.data());
    return NthSmallest(minima, count, scratch.Row);
}

// Appends the candidates whose difference is at most `limit`, in list order; false when there
// are so many that replaying would not pay.
template <class Lanes>
bool CollectSmall(std::span<const uint16_t> differences, uint16_t limit,
                  std::vector<SelectionScratch::Entry>& entries) {
    const size_t m = differences.size();
    auto add = [&](size_t i) {
        entries.push_back({static_cast<int32_t>(i), differences[i], static_cast<int32_t>(i)});
        return entries.size() * kReplayShare <= m;
    };
    size_t i = 0;
    for (; i + Lanes::Width <= m; i += Lanes::Width) {
        for (uint32_t mask = Lanes::AtMost(&differences[i], limit); mask != 0; mask &= mask - 1) {
            if (!add(i + std::countr_zero(mask))) return false;
        }
    }
    for (; i < m; ++i) {
        if (differences[i] <= limit && !add(i)) return false;
    }
    return true;
}

// The candidates whose difference is at most the count-th smallest one, in list order, in
// scratch.Entries; false when there are too many of them (or count is above kClasses).
template <class Lanes>
bool CollectBest(std::span<const uint16_t> differences, size_t count, SelectionScratch& scratch) {
    if (count > kClasses) return false;
    auto& entries = scratch.Entries;
    entries.clear();
    if (!CollectSmall<Lanes>(differences, UpperBound<Lanes>(differences, count, scratch),
                             entries)) {
        return false;
    }
    // Every candidate up to the count-th smallest difference is among them: find it there.
    auto& keys = scratch.Keys;
    keys.clear();
    for (const auto& entry : entries)
        keys.push_back(entry.Key);
    const uint16_t threshold = NthSmallest(keys, count, scratch.Row);
    std::erase_if(entries, [threshold](const auto& entry) { return entry.Key > threshold; });
    return true;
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
        for (auto& entry : entries)
            entry.Chain = static_cast<int32_t>(static_cast<size_t>(entry.Position) % h);
        // Group by chain; inside a chain by key, equal keys keeping their order (stable).
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            if (a.Chain != b.Chain) return a.Chain < b.Chain;
            if (a.Key != b.Key) return a.Key < b.Key;
            return a.Position < b.Position;
        });
        size_t slot = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            const bool sameChain = i > 0 && entries[i].Chain == entries[i - 1].Chain;
            slot = sameChain ? slot + h : static_cast<size_t>(entries[i].Chain);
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

// SelectBestCandidates with the differences scanned Lanes::Width at a time.
template <class Lanes>
void SelectBestWith(std::span<const uint16_t> differences, int count, std::vector<int32_t>& best,
                    SelectionScratch& scratch, CandidateOrder order) {
    const size_t m = differences.size();
    const size_t k = std::min(static_cast<size_t>(std::max(count, 0)), m);
    best.clear();
    if (k == 0) return;
    if (m < kWholeSortBelow) return SortWholeList(differences, k, order, best, scratch);
    if (!CollectBest<Lanes>(differences, k, scratch))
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

const KernelVariant<SelectFunction> kSelectionVariants[] = {
    {"plain", 0, SelectBestWith<PlainLanes>},
#if defined(__x86_64__)
    {"sse2", cpu::Sse2, SelectBestWith<Sse2Lanes>},
    {"avx512", cpu::Avx512F | cpu::Avx512BW, SelectBestWith<Avx512Lanes>},
#endif
};

}  // namespace

void SelectBestCandidates(std::span<const uint16_t> differences, int count,
                          std::vector<int32_t>& best, SelectionScratch& scratch,
                          CandidateOrder order) {
    static const SelectFunction selectBest = BestVariant(kSelectionVariants);
    selectBest(differences, count, best, scratch, order);
}

std::vector<KernelVariant<SelectFunction>> CandidateSelectionVariants() {
    return AllowedVariants(kSelectionVariants);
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
