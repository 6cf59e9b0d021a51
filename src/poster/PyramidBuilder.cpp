/*
 * Builds a tile pyramid from picture bands. PyramidRun keeps, for each level, a band one tile row
 * high. It fills level 0 from the bands, and each time a level's band is handed on, it halves that
 * band into the next level's band. The next level is handed on in turn once its band is full or
 * finished. Each row of tiles is cut and encoded to JPEG in memory in parallel, then passed to the
 * sink in column order. PyramidLevels gives the level sizes by halving with rounding up.
 */
#include "poster/PyramidBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "imageio/jpeg/JpegFile.h"
#include "poster/PosterBand.h"

namespace tz {
namespace {

// One tile's JPEG stream, in memory.
struct EncodedTile {
    // Set by open_memstream, whose buffer the caller must release with free; copying is deleted so
    // the buffer has one owner.
    char* bytes = nullptr;
    size_t size = 0;
    EncodedTile() = default;
    EncodedTile(const EncodedTile&) = delete;
    EncodedTile& operator=(const EncodedTile&) = delete;
    ~EncodedTile() { std::free(bytes); }

    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(bytes), size};
    }
};

bool EncodeTile(const Picture& tile, int quality, EncodedTile& encoded) {
    // The stream writes into encoded.bytes and encoded.size, which are final only once it is
    // closed.
    std::FILE* memory = open_memstream(&encoded.bytes, &encoded.size);
    if (!memory) return false;
    const bool written = WriteJpeg(tile, memory, quality, {}, ChromaSampling::Halved).ok();
    // Closed even when writing failed, both to finish the buffer and to release the stream.
    return std::fclose(memory) == 0 && written;
}

// One level while it is made: its band of one row of tiles.
struct Level {
    LevelSize Size;
    PosterBand Band;
    int Filled = 0;   // rows of the band made so far
    int Written = 0;  // rows of the level handed on

    // Each band is the level's width and one tile side high.
    Level(LevelSize size, int side) : Size(size), Band(size.Width, side) {}
};

class PyramidRun {
  public:
    PyramidRun(const PictureBands& bands, const PyramidShape& shape, const PyramidTileSink& sink)
        : bands_(bands), shape_(shape), sink_(sink) {
        // Reserving first keeps the Levels from moving while they are added.
        levels_.reserve(shape.Levels.size());
        for (const LevelSize& size : shape.Levels)
            levels_.emplace_back(size, shape.TileSide);
    }

    // Level 0 a row of tiles at a time from the bands.
    Status Run() {
        Level& top = levels_[0];
        const int side = shape_.TileSide;
        // e.g. height 600 and side 256 give bands of 256, 256 and 88 rows.
        for (int y = 0; y < top.Size.Height; y += side) {
            const int rows = std::min(side, top.Size.Height - y);
            top.Band.FillFrom(bands_, y, rows);
            // A stop is checked after each fill, so a stopped band is never encoded or handed on.
            if (bands_.Stopped && bands_.Stopped())
                return Status::Error(ErrorKind::Cancelled, "stopped");
            // Flush reads Filled to know how many rows the band holds.
            top.Filled = rows;
            if (Status handed = Flush(0); !handed) return handed;
        }
        return Status::Ok();
    }

  private:
    // Hands level k's band on as a row of tiles and halves it into level k + 1, which is handed
    // on in turn when its band is full or its last row is made.
    Status Flush(size_t k) {
        Level& level = levels_[k];
        // A short last band is cut to its real height before it is encoded and halved.
        level.Band.SetRows(level.Filled);
        if (Status handed = HandTileRow(k); !handed) return handed;
        level.Written += level.Filled;
        level.Filled = 0;
        if (k + 1 == levels_.size()) return Status::Ok();
        Level& next = levels_[k + 1];
        // next.Filled is passed so that the halved rows land below those already in the next band.
        HalveBand(level.Band, next.Band, next.Filled);
        // An odd count rounds up: 88 rows add 44, and 87 add 44 too.
        next.Filled += (level.Band.Rows() + 1) / 2;
        const bool last = level.Written == level.Size.Height;
        // The level's last rows flush the next level even when its band is only partly full, which
        // carries the final rows down through every level.
        if (next.Filled == shape_.TileSide || (last && next.Filled > 0)) return Flush(k + 1);
        return Status::Ok();
    }

    // The band's tiles encoded on all cores, then handed on in order.
    Status HandTileRow(size_t k) {
        const Level& level = levels_[k];
        const int side = shape_.TileSide;
        // Tiles across, rounded up: width 600 and side 256 give 3.
        const int across = (level.Size.Width + side - 1) / side;
        std::vector<EncodedTile> tiles(static_cast<size_t>(across));
        // char rather than vector<bool>, so that threads can write their own entries at the same
        // time without sharing bits.
        std::vector<char> encoded(tiles.size(), 0);
#pragma omp parallel
        {
            // One tile picture per thread, reused for each of that thread's tiles.
            Picture tile;
#pragma omp for schedule(dynamic, 4)
            // Dynamic chunks of 4 spread uneven encoding costs over the threads.
            for (int t = 0; t < across; ++t) {
                const int left = t * side;
                const int width =
                    shape_.FullEdgeTiles ? side : std::min(side, level.Size.Width - left);
                const int height = shape_.FullEdgeTiles ? side : level.Band.Rows();
                try {
                    CutBandTile(level.Band, left, width, height, tile);
                    encoded[t] = EncodeTile(tile, shape_.JpegQuality, tiles[t]);
                } catch (const std::bad_alloc&) {
                    encoded[t] = 0;
                }
            }
        }
        // Any failed tile fails the whole row before anything reaches the sink.
        if (std::find(encoded.begin(), encoded.end(), 0) != encoded.end())
            return Status::Error(ErrorKind::OutOfMemory, "no memory to encode the tiles");
        // Written is not yet advanced for this band, so it yields this row's index: 512 rows
        // written with side 256 is row 2.
        const int row = level.Written / side;
        for (int t = 0; t < across; ++t) {
            // The first failure of the sink ends the row and is returned.
            if (Status handed = sink_({k, t, row, tiles[t].Bytes()}); !handed) return handed;
        }
        return Status::Ok();
    }

    const PictureBands& bands_;
    const PyramidShape& shape_;
    const PyramidTileSink& sink_;
    std::vector<Level> levels_;
};

}  // namespace

std::vector<LevelSize> PyramidLevels(int width, int height, int smallestSide) {
    // e.g. 1000 x 600 with smallestSide 256 gives 1000 x 600, 500 x 300 and 250 x 150; a picture
    // already within smallestSide has one level.
    std::vector<LevelSize> levels{{width, height}};
    while (levels.back().Width > smallestSide || levels.back().Height > smallestSide) {
        const LevelSize& last = levels.back();
        levels.push_back({(last.Width + 1) / 2, (last.Height + 1) / 2});
    }
    return levels;
}

Status BuildPyramid(const PictureBands& bands, const PyramidShape& shape,
                    const PyramidTileSink& sink) {
    // Empty levels would leave no level 0 to fill, so they are refused.
    if (bands.Width <= 0 || bands.Height <= 0 || shape.Levels.empty())
        return Status::Error(ErrorKind::InvalidArgument, "no picture");
    return PyramidRun(bands, shape, sink).Run();
}

}  // namespace tz
