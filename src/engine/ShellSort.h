#pragma once

#include <cstddef>
#include <span>
#include <utility>

namespace tz {

// The engine's two Shell sorts. Both compare strictly, so among equal keys the order they leave
// follows from their exact sequence of moves; placements depend on that order, so neither may be
// replaced by another sort. Items move along with their keys.

// Key sort of keys[0..n] with halving gaps n div 2, n div 4, ..., 1. Entry 0 must hold the
// smallest key (the library keys put 0 there); it never moves.
template <typename Key, typename Item>
void KeySort(std::span<Key> keys, std::span<Item> items) {
    if (keys.empty()) return;
    const size_t n = keys.size() - 1;
    for (size_t gap = n / 2; gap > 0; gap /= 2) {
        for (size_t i = 0; i + gap <= n; ++i) {
            size_t j = i;
            while (keys[j] > keys[j + gap]) {
                std::swap(keys[j], keys[j + gap]);
                std::swap(items[j], items[j + gap]);
                j = j > gap ? j - gap : 0;
            }
        }
    }
}

// Candidate sort of keys[0..m-1] with the gaps ..., 40, 13, 4, 1 (h := 3h + 1 from 1 until
// h > m, then divided by 3 before every pass).
template <typename Key, typename Item>
void CandidateSort(std::span<Key> keys, std::span<Item> items) {
    const size_t m = keys.size();
    size_t h = 1;
    do {
        h = 3 * h + 1;
    } while (h <= m);
    do {
        h /= 3;
        for (size_t i = h; i < m; ++i) {
            const Key key = keys[i];
            const Item item = items[i];
            size_t j = i;
            while (keys[j - h] > key) {
                keys[j] = keys[j - h];
                items[j] = items[j - h];
                j -= h;
                if (j < h) break;
            }
            keys[j] = key;
            items[j] = item;
        }
    } while (h != 1);
}

}  // namespace tz
