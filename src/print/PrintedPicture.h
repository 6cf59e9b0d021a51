#pragma once

#include <optional>

#include "print/PrintSource.h"
#include "workspace/Workspace.h"

namespace tz {

// The picture that Print prints, or none: only a normal mosaic in normal mode is printed
// (AvailableMosaicActions), never a picture left from an Xtra large run. Before an enhancement it
// is the mosaic blended with the overlay as the viewer shows it (ComposeViewedPicture), made row
// by row as the pages ask for it, so that no composed copy of the mosaic is held; when the
// viewer has no mosaic layer to compose, and after an enhancement, it is OutputPicture. The
// source reads the Workspace's pictures and blend bar as they are when rows are asked for, and
// must be used while the Workspace keeps them. The Workspace is not changed.
std::optional<PrintSource> PrintedPicture(const Workspace& work);

}  // namespace tz
