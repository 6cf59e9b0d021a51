#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "base/Picture.h"
#include "imageio/ImageIO.h"
#include "poster/BandResampler.h"
#include "poster/PosterJob.h"
#include "workspace/Workspace.h"

namespace tz {

// The poster's pixels, made a band of rows at a time as a writer asks for them: the same pixels
// as the normal renderer's mosaic of the placement in ws.Engine, composed with its enlarged
// source at the job's blend strength as "Save mosaic" writes it. Every placed tile is cut and
// scaled to the cell size once, when this is made (which may throw std::bad_alloc); after that a
// band costs only its own rows. Cells without a tile are black. The Workspace must keep the
// placement, the TileSheet and SourcePicture while this lives.
class PosterPicture {
  public:
    PosterPicture(const Workspace& ws, const PosterJob& job);

    // Bands for the writers (SaveJpegBands, ...): stopped once ws.AbortRequested is set.
    PictureBands Bands() const;
    // Rows [top, top + rows.Height()) into `rows`, a 24-bit picture the poster's width; may run
    // on several threads at once; on the thread that made this picture the progress (rows made)
    // goes to the Workspace's front end and pending messages run. Throws std::bad_alloc.
    void Fill(int top, Picture& rows) const;
    // Rows made so far, for the progress.
    int64_t RowsMade() const { return rowsMade_.load(std::memory_order_relaxed); }

  private:
    void DrawTiles(int top, Picture& rows) const;
    void BlendSource(int top, Picture& rows) const;

    const Workspace& ws_;
    const PosterJob job_;
    std::vector<Picture> scaled_;  // by tile number; entry 0 and unplaced tiles empty
    std::optional<BandResampler> source_;
    mutable std::atomic<int64_t> rowsMade_{0};
    const std::thread::id owner_ = std::this_thread::get_id();
};

}  // namespace tz
