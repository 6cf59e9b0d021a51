#pragma once

#include <string>

#include "base/Status.h"
#include "engine/RenderClock.h"
#include "poster/PosterJob.h"
#include "workspace/Workspace.h"

namespace tz {

// Where and how a poster is written.
struct PosterOutput {
    std::string Path;  // its extension chooses the format (PosterFormatOf)
    int JpegQuality = 85;
};

// Makes the poster of `job` from the loaded source and library and writes it, whole or not at
// all. First the limits (CheckPosterLimits, with the free space where it goes, and
// CheckPosterUsageLimits for ws.Prefs.Limits): a refusal changes nothing. Then the library is
// analysed when that is pending, the tiles are placed (PlacePosterTiles, within the tile usage
// limits when they are active) and the poster is drawn a band at a time while it is written. The
// Logbook gets the rendering summary (head, start time, placing and drawing times, total time)
// and, once the file is in place, "File saved as" and the file size line. Progress goes to
// ws.Front; a stop (AbortRequested) or any failure leaves no file behind and returns
// Cancelled or the failure. The Workspace's grid, tile size and placement (ws.Engine) are those
// of the mosaic the program holds and are put back afterwards; the random generator moves on.
// Rendering is set meanwhile; Rendering and AbortRequested are clear afterwards.
Status RenderPoster(Workspace& ws, const PosterJob& job, const PosterOutput& output,
                    const RenderClock& clock = {});

}  // namespace tz
