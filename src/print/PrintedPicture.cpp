#include "print/PrintedPicture.h"

#include "engine/CurrentMosaic.h"
#include "viewer/ComposeViewedPicture.h"

namespace tz {

std::optional<PrintSource> PrintedPicture(const Workspace& work) {
    if (!AvailableMosaicActions(work).Print) return std::nullopt;
    if (!work.Enhanced && !work.MosaicLayer.Bitmap.Empty()) return BandsSource(ComposedBands(work));
    if (work.OutputPicture.Empty()) return std::nullopt;
    return PictureSource(work.OutputPicture);
}

}  // namespace tz
