/*
 * Chooses how the printed picture's rows are produced, either composed on demand or taken from
 * OutputPicture.
 */
#include "print/PrintedPicture.h"

#include "engine/CurrentMosaic.h"
#include "viewer/ComposeViewedPicture.h"

namespace tz {

std::optional<PrintSource> PrintedPicture(const Workspace& work) {
    if (!AvailableMosaicActions(work).Print) return std::nullopt;
    const Picture& mosaic = work.MosaicLayer.Bitmap;
    if (!work.Enhanced && !mosaic.Empty()) {
        // The lambda holds a reference to `work`, so each row is composed from its state at the
        // time of the call.
        return MadeRowsSource(mosaic.Width(), mosaic.Height(),
                              [&work](int y, int left, int right, uint8_t* out) {
                                  ComposeRowSpan(work, y, left, right, out);
                              });
    }
    if (work.OutputPicture.Empty()) return std::nullopt;
    return PictureSource(work.OutputPicture);
}

}  // namespace tz
