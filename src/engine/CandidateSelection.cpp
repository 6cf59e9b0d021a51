#include "engine/CandidateSelection.h"

#include <algorithm>
#include <numeric>

#include "engine/ShellSort.h"

namespace tz {
namespace {

// Below this many candidates, or with more small candidates than a sixteenth of the list,
// sorting the whole list costs about as little as replaying.
constexpr size_t kWholeSortBelow = 64;
constexpr size_t kReplayShare = 16;

void SortWholeList(std::span<const uint16_t> differences, size_t count, std::vector<int32_t>& best,
                   SelectionScratch& scratch) {
    scratch.Keys.assign(differences.begin(), differences.end());
    scratch.Items.resize(differences.size());
    std::iota(scratch.Items.begin(), scratch.Items.end(), 0);
    CandidateSort(std::span<uint16_t>(scratch.Keys), std::span<int32_t>(scratch.Items));
    best.assign(scratch.Items.begin(), scratch.Items.begin() + static_cast<ptrdiff_t>(count));
}

// The count-th smallest difference (count >= 1, at most 10 or so: kept in a short sorted row).
uint16_t Threshold(std::span<const uint16_t> differences, size_t count,
                   std::vector<uint16_t>& smallest) {
    smallest.assign(count, UINT16_MAX);
    for (const uint16_t d : differences) {
        if (d >= smallest.back()) continue;
        size_t j = count - 1;
        while (j > 0 && smallest[j - 1] > d) {
            smallest[j] = smallest[j - 1];
            --j;
        }
        smallest[j] = d;
    }
    return smallest.back();
}

// Replays the candidate sort's passes on the small candidates; afterwards they hold the
// positions 0 .. n - 1 in the sorted list's order.
void ReplayPasses(std::vector<SelectionScratch::Entry>& entries, size_t listSize) {
    size_t h = 1;
    do {
        h = 3 * h + 1;
    } while (h <= listSize);
    do {
        h /= 3;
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
    } while (h != 1);
}

}  // namespace

void SelectBestCandidates(std::span<const uint16_t> differences, int count,
                          std::vector<int32_t>& best, SelectionScratch& scratch) {
    const size_t m = differences.size();
    const size_t k = std::min(static_cast<size_t>(std::max(count, 0)), m);
    best.clear();
    if (k == 0) return;
    if (m < kWholeSortBelow) return SortWholeList(differences, k, best, scratch);

    const uint16_t threshold = Threshold(differences, k, scratch.Keys);
    auto& entries = scratch.Entries;
    entries.clear();
    for (size_t i = 0; i < m; ++i) {
        if (differences[i] > threshold) continue;
        entries.push_back({static_cast<int32_t>(i), differences[i], static_cast<int32_t>(i)});
        if (entries.size() * kReplayShare > m) return SortWholeList(differences, k, best, scratch);
    }
    ReplayPasses(entries, m);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.Position < b.Position; });
    for (size_t i = 0; i < k; ++i)
        best.push_back(entries[i].Candidate);
}

}  // namespace tz
