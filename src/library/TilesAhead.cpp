/*
 * Runs a bounded producer-consumer pipeline over a build list. Workers claim the next index under
 * the mutex, make the tile unlocked, and leave it in slot index % ahead_. Take waits on ready_ for
 * that slot, empties it and advances nextToTake_, which through HasWork lets workers claim further
 * indices. space_ wakes workers when room opens or on stop; the destructor sets stopping_ and
 * joins them.
 */
#include "library/TilesAhead.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace tz {

TilesAhead::TilesAhead(const std::vector<BuildListEntry>& list, size_t count,
                       const TileOptions& options, int workers, size_t ahead)
    : list_(list),
      count_(std::min(count, list.size())),
      options_(options),
      ahead_(std::max<size_t>(ahead, 1)),
      slots_(ahead_) {
    try {
        threads_.reserve(static_cast<size_t>(std::max(workers, 1)));
        // Each thread starts in Work at once; every member it reads is declared before threads_
        // and so is already built.
        for (int i = 0; i < std::max(workers, 1); ++i)
            threads_.emplace_back([this] { Work(); });
    } catch (const std::exception&) {
        // Fewer threads than asked for still finish the work; with none, Take makes the tiles.
    }
}

TilesAhead::~TilesAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Waking every worker lets those waiting for room see stopping_; a worker still making a tile
    // stores it first, then returns.
    space_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

bool TilesAhead::HasWork() const {
    // With ahead_ 4 and nextToTake_ 2, indices up to 5 may be made.
    return nextToMake_ < count_ && nextToMake_ < nextToTake_ + ahead_;
}

void TilesAhead::Work() {
    for (;;) {
        size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            space_.wait(lock, [this] { return stopping_ || nextToMake_ >= count_ || HasWork(); });
            if (stopping_ || nextToMake_ >= count_) return;
            // The index is claimed under the lock and the tile is made outside it, so workers
            // decode in parallel.
            index = nextToMake_++;
        }
        Picture tile;
        Status result = MakeTileFromFile(list_[index].Path, options_, tile);
        {
            std::lock_guard lock(mutex_);
            // The slot is free: the tile ahead_ places earlier has been taken.
            Slot& slot = slots_[index % ahead_];
            slot.Tile = std::move(tile);
            slot.Result = std::move(result);
            slot.Ready = true;
        }
        // All waiters are woken, since Take waits for one particular slot.
        ready_.notify_all();
    }
}

Status TilesAhead::Take(size_t index, Picture& tile) {
    // Without workers, the tile is made on the caller's thread.
    if (threads_.empty()) return MakeTileFromFile(list_[index].Path, options_, tile);
    Status result;
    {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[index % ahead_];
        ready_.wait(lock, [&slot] { return slot.Ready; });
        tile = std::move(slot.Tile);
        result = std::move(slot.Result);
        slot.Ready = false;
        // Moving the window on by one lets a worker claim index + ahead_.
        nextToTake_ = index + 1;
    }
    space_.notify_all();
    return result;
}

}  // namespace tz
