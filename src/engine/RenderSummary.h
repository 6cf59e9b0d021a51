#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Grid.h"

namespace tz {

// The lines of the rendering summary in the Logbook, built from the current interface texts.

// The head: a rule with "Rendering summary", then the tile size, the tiles across and down and
// the bitmap size in pixels, e.g. "Tile size: 36 x 36", "Tiles: 99H x 74V",
// "Bitmap size: 3564H x 2664V".
std::vector<std::string> SummaryHead(GridSize grid, int tileWidth, int tileHeight);

// "Start rendering process: 14:03:22".
std::string StartTimeLine(const std::tm& timeOfDay);

// The three durations, "%s: %4.1f s" of the whole milliseconds / 1000, e.g.
// "Picture analyzing time:  3.5 s".
std::string AnalyzingTimeLine(int64_t milliseconds);
std::string CreationTimeLine(int64_t milliseconds);
std::string TotalTimeLine(int64_t milliseconds);
// The Xtra large renderer's total time has no colon: "Total creation time  3.5 s".
std::string XtraTotalTimeLine(int64_t milliseconds);

// The estimated bitmap size, "Bitmap size: 31 MB" (the same estimate as the grid figures).
std::string BitmapMegabytesLine(GridSize grid, int tileWidth, int tileHeight);

}  // namespace tz
