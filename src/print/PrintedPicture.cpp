#include "print/PrintedPicture.h"

#include <utility>

#include "engine/CurrentMosaic.h"
#include "viewer/ComposeViewedPicture.h"

namespace tz {

const Picture* PreparePrintedPicture(Workspace& work) {
    if (!AvailableMosaicActions(work).Print) return nullptr;
    if (!work.Enhanced) {
        // Composed aside first: a failure must not cost the mosaic that is already there.
        Picture composed;
        if (ComposeViewedPicture(work, composed) && !composed.Empty())
            work.OutputPicture = std::move(composed);
    }
    return work.OutputPicture.Empty() ? nullptr : &work.OutputPicture;
}

}  // namespace tz
