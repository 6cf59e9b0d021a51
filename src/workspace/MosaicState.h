#pragma once

#include <string>

namespace tz {

// Which renderer made the mosaic the program holds.
enum class MosaicKind { None, Normal, XtraLarge };

// The one record of "is there a mosaic, whose is it". It is set only when a rendering has
// finished, so a mosaic that exists is always whole. A normal mosaic lives in MosaicPicture, with
// OutputPicture, SourceOverlay and the viewer layers made for it; an Xtra large mosaic lives in
// the Xtra large viewer's picture alone.
struct MosaicState {
    MosaicKind Kind = MosaicKind::None;
    std::string SourceFile;   // the picture it was made from
    std::string LibraryBase;  // the library its tiles came from
    int Columns = 0;          // its grid and tile size
    int Rows = 0;
    int TileSize = 0;
};

}  // namespace tz
