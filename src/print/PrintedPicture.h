#pragma once

#include "base/Picture.h"
#include "workspace/Workspace.h"

namespace tz {

// The picture that Print prints, or nullptr when there is none: only a normal mosaic in normal
// mode is printed (AvailableMosaicActions), never a picture left from an Xtra large run.
// Before an enhancement, OutputPicture is first rebuilt from the viewer's layers
// (ComposeViewedPicture), so that the print shows the mosaic blended with the overlay as the
// viewer shows it; when that composition fails or comes out empty, OutputPicture stays as it was.
const Picture* PreparePrintedPicture(Workspace& work);

}  // namespace tz
