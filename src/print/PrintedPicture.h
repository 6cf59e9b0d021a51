#pragma once

#include "app/Picture.h"
#include "app/Workspace.h"

namespace tz {

// The picture that Print prints, or nullptr when there is none.
// Before an enhancement, OutputPicture is first rebuilt from the viewer's layers
// (ComposeViewedPicture), so that the print shows the mosaic blended with the overlay as the
// viewer shows it; when that composition fails or comes out empty, OutputPicture stays as it was.
// The Xtra large renderer keeps no OutputPicture (its picture lives in the Xtra large viewer), so
// in Xtra large mode there is nothing here to print.
const Picture* PreparePrintedPicture(Workspace& work);

}  // namespace tz
