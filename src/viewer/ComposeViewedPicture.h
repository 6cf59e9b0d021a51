#pragma once

#include <cstddef>
#include <cstdint>

#include "base/Picture.h"
#include "base/Status.h"
#include "imageio/ImageIO.h"
#include "workspace/Workspace.h"

namespace tz {

// The picture the "Enhanced picture" view shows before any enhancement: the MosaicLayer picture
// (M) drawn over the OverlayLayer picture (O), M's weight being its own alpha times
// (255 - p) / 255 with p the blend bar's position (0..100). Per channel, with M's weight
// w = alpha x (255 - p) / 255, a pixel is (M x w + O x (255 - w)) / 255, rounded (halves to
// even); for an opaque mosaic M x (255 - p) / 255 + O x p / 255. Pixels of M outside O stay as
// they are. `dest` becomes a 24-bit picture of M's size. OutOfMemory leaves `dest` empty.
Status ComposeViewedPicture(const Workspace& work, Picture& dest);

// The same picture made band by band as a writer asks for it (SaveJpegBands), so that it is
// never held whole. The bands read the layers and the blend bar as they are now and must be
// used while the Workspace keeps them.
PictureBands ComposedBands(const Workspace& work);

// Columns [left, right) of row y of the same picture into `out` (3 bytes a column), for a reader
// that needs only part of each row; 0 <= left <= right <= the mosaic layer's width.
void ComposeRowSpan(const Workspace& work, int y, int left, int right, uint8_t* out);

// `bytes` bytes of an opaque 24-bit mosaic row over an overlay row at the blend bar's position
// p (0..100), as ComposeViewedPicture composes them, into `out` (which may be `mosaic`).
void BlendOpaqueRow(const uint8_t* mosaic, const uint8_t* overlay, uint8_t* out, size_t bytes,
                    int p);

}  // namespace tz
