#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/KernelVariants.h"

namespace tz {

// Reusable work space of one thread, so that selecting allocates nothing per cell.
struct SelectionScratch {
    std::vector<uint16_t> Keys;
    std::vector<uint16_t> Row;
    std::vector<int32_t> Items;
    struct Entry {
        int32_t Position;  // where the candidate stands during the sort
        uint16_t Key;
        int32_t Candidate;
        int32_t Chain = 0;  // Position mod the gap of the pass being replayed
    };
    std::vector<Entry> Entries;
};

// Which of the engine's two Shell sorts (ShellSort.h) ranks the candidates.
enum class CandidateOrder {
    CandidateSort,  // over the candidates 0..m-1
    KeySort,        // over entries 0..m: entry 0 a difference of 0 that never moves, entry i
                    // candidate i - 1 (the Xtra large renderer's ranking)
};

// The first `count` candidates after the sort `order` of `differences`, as candidate indices
// counted from 0, without sorting the whole list.
//
// Why this gives exactly the sort's result: every pass of either Shell sort is a stable
// insertion sort of each chain of positions h apart. Let T be the count-th smallest difference and
// call the candidates with a difference of at most T small. In each pass the small candidates of a
// chain end up in that chain's first slots, in stable order, whatever the other candidates'
// differences are; so replaying the passes on the small candidates alone, every other candidate
// a blank that only fills slots, puts them where the full sort puts them. Few candidates are
// small unless many differences tie with T; then the whole list is sorted instead.
// `best` gets min(count, differences.size()) entries.
void SelectBestCandidates(std::span<const uint16_t> differences, int count,
                          std::vector<int32_t>& best, SelectionScratch& scratch,
                          CandidateOrder order = CandidateOrder::CandidateSort);

// The forms of SelectBestCandidates this processor may run, by the number of differences their
// scans check at once: the plain one (one at a time) first, the one SelectBestCandidates runs
// last, so that tests and benchmarks reach each of them. The result does not depend on the form.
using SelectFunction = void (*)(std::span<const uint16_t> differences, int count,
                                std::vector<int32_t>& best, SelectionScratch& scratch,
                                CandidateOrder order);
std::vector<KernelVariant<SelectFunction>> CandidateSelectionVariants();

// The first `count` candidates after the key sort (ShellSort.h) of `differences`, found by
// sorting the whole list: the sort runs over entries 0..m, entry 0 a difference of 0 that never
// moves and entry i candidate i - 1. Among equal differences this order can differ from the
// candidate sort's. `best` gets min(count, differences.size()) entries.
void KeySortBestCandidates(std::span<const uint16_t> differences, int count,
                           std::vector<int32_t>& best, SelectionScratch& scratch);

}  // namespace tz
