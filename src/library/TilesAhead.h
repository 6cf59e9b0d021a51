#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Picture.h"
#include "base/Status.h"
#include "library/PictureSearch.h"
#include "library/XtremeQuality.h"

namespace tz {

// Makes the tiles of the first `count` pictures of a build list on worker threads, at most
// `ahead` tiles ahead of the one the caller takes next, while the caller takes them one by one
// in list order. The caller's thread only waits, so it stays free for progress and messages.
// Destroying the object early stops the workers after the tiles they are making.
class TilesAhead {
  public:
    TilesAhead(const std::vector<BuildListEntry>& list, size_t count, const TileOptions& options,
               int workers, size_t ahead);
    ~TilesAhead();
    TilesAhead(const TilesAhead&) = delete;
    TilesAhead& operator=(const TilesAhead&) = delete;

    // Waits for the tile of picture `index` (taken in order 0, 1, 2, ...) and moves it into
    // `tile`; returns how making it went.
    Status Take(size_t index, Picture& tile);

  private:
    struct Slot {
        Picture Tile;
        Status Result;
        bool Ready = false;
    };
    void Work();
    bool HasWork() const;

    const std::vector<BuildListEntry>& list_;
    const size_t count_;
    const TileOptions options_;
    const size_t ahead_;
    std::vector<Slot> slots_;  // picture i uses slot i % ahead_
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable space_;
    size_t nextToMake_ = 0;
    size_t nextToTake_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tz
