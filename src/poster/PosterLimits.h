#pragma once

#include <cstdint>
#include <string>

#include "base/Status.h"
#include "poster/PosterJob.h"
#include "workspace/Workspace.h"

namespace tz {

// The file kinds a poster is written as, by the output name's extension (any case).
enum class PosterFormat {
    Jpeg,      // .jpg .jpeg: one baseline JPEG
    Png,       // .png
    Tiff,      // .tif .tiff: a tiled pyramidal BigTIFF
    DeepZoom,  // .dzi: a Deep Zoom folder of tiles, its descriptor and a viewer page
    Unknown,
};
PosterFormat PosterFormatOf(const std::string& path);

// The largest poster, in pixels.
constexpr int64_t kMaxPosterPixels = 4'000'000'000;
// The widest and highest JPEG libjpeg writes (the format itself would allow 65,535).
constexpr int kMaxJpegSide = 65'500;

// The bytes the poster's file is expected to take at most: JPEG at `jpegQuality` from the
// figures measured on mosaics, anything else as uncompressed pixels.
int64_t EstimatedPosterBytes(const PosterJob& job, PosterFormat format, int jpegQuality);

// Refuses, before anything is made, a poster of the format of `path` that cannot be written:
// an unknown extension (Unsupported), a grid without cells (InvalidArgument), more than
// kMaxPosterPixels, a JPEG side above kMaxJpegSide (the message names the largest grid of that
// tile size that fits), or an expected file larger than `freeBytes` (all TooLarge).
Status CheckPosterLimits(const PosterJob& job, const std::string& path, int jpegQuality,
                         int64_t freeBytes);

// The most cells a poster's tiles are chosen for within tile usage limits. The optimal
// assignment holds every cell's candidates and the solver's graph at once, about 1.5 kB a cell
// (measured: 381 MB at 250,000 cells, 733 MB at 500,000), which above this count would pass the
// poster's aim of 400 MB. Every grid the normal renderer makes (at most 100 megapixels of tiles
// of 24 pixels or more: 173,611 cells) is within it.
constexpr int64_t kMostLimitedPosterCells = 250'000;

// Refuses, before anything is made, tile usage limits for a poster of `libraryCount` tiles that
// cannot be met (UsageBoundsFor's refusal, naming the smallest maximum that works) or a grid of
// more than kMostLimitedPosterCells cells with limits (both TooLarge). Without limits every grid
// passes.
Status CheckPosterUsageLimits(const PosterJob& job, const UsageLimits& limits, int libraryCount);

// The space free for the present user in the folder that `path` is written into; -1 when it
// cannot be found out.
int64_t FreeBytesFor(const std::string& path);

}  // namespace tz
