#pragma once

#include "base/FrontEnd.h"
#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// What the blend step does: the blend bar position (0..100) and the two preference boxes.
struct BlendOptions {
    int Percent = 50;
    bool Blend = true;
    bool Colorize = true;
};

// Pulls the mosaic `a` towards the source: with weight w = Percent / 2 rounded (halves to even),
// every channel c of a pixel becomes (c x (100 - w) + partner x w) div 100, first with the pixel
// of `b` at the same place when Blend is on, then with the mean colour of the pixel's tile cell
// in `grid` (one pixel per cell of tileWidth x tileHeight; pixels past the grid read its last
// column or row) when Colorize is on. Integer arithmetic, rounding down.
//
// Rows are checked against `abortRequested` one by one; once it is set, the remaining rows are
// skipped and stay as they were. The flag is only expected to change while messages are pumped.
// The progress bar of `frontEnd` runs over a's height; after every row whose number is a
// multiple of 10 it shows that row and pending messages run. At the end the bar goes back to 0.
//
// The rows run on the calling thread: the step is bound by memory speed, so one core is as
// fast as two, and sharing out every ten rows between the pauses stalled the step badly
// whenever the other cores were busy.
//
// All pictures are 24-bit. InvalidArgument, with `a` unchanged, when Percent is outside 0..100,
// when Blend is on and `b` is not a's size, or when Colorize is on and there is no grid picture
// or no tile size.
Status BlendAndColorize(Picture& a, const Picture& b, const Picture& grid, int tileWidth,
                        int tileHeight, const BlendOptions& options, const bool& abortRequested,
                        FrontEnd& frontEnd = SilentFrontEnd());

}  // namespace tz
