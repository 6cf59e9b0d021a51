#pragma once

#include <QIcon>

namespace tz {

// The program's own button images, drawn at start in any size.
enum class IconKind {
    Img,      // source picture
    Lib,      // picture library
    Start,    // create mosaic
    Stop,     // stop a running creation
    Auto,     // auto enhance
    Undo,     // undo the enhancement
    Fit,      // zoom to fit
    OneX,     // 100 %
    TwoX,     // 200 %
    FulMon,   // to full screen
    WindMon,  // back to a window
};

QIcon MakeIcon(IconKind kind);

}  // namespace tz
