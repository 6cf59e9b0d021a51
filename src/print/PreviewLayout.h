#pragma once

#include "base/Picture.h"
#include "print/PrintOptions.h"
#include "print/PrintRect.h"

namespace tz {

// The sizes of the print options window's preview area, measured each time it opens. Sizes on
// screen go through ScaleSize.
struct PreviewMetrics {
    int PanelWidth = 0;  // the left panel, 494 x 495 at 96 dots per inch
    int PanelHeight = 0;
    int OutlineWidth =
        0;  // the page outline view and its two layers, 464 x 465 at 96 dots per inch
    int OutlineHeight = 0;
    int OutlineMargin = 0;       // ScaleSize(5)
    int PreviewMaxWidth = 0;     // panel width - ScaleSize(60)
    int PreviewMaxHeight = 0;    // panel height - ScaleSize(60)
    int OutlineInsetX = 0;       // round(outline width x (1 - 1/sqrt 2) / 2 - 2 x margin)
    int OutlineInsetY = 0;       // the same of the outline height
    float PreviewBaseScale = 0;  // PreviewMaxWidth / picture width
};

// The metrics for a picture `pictureWidth` pixels wide (at least 1).
PreviewMetrics MeasurePreview(int panelWidth, int panelHeight, int outlineWidth, int outlineHeight,
                              int pictureWidth);

// The preview box within the left panel: landscape PreviewMaxWidth wide and that / sqrt 2 high,
// ScaleSize(30) from the left and centred vertically; portrait PreviewMaxHeight high and that /
// sqrt 2 wide, ScaleSize(30) from the top and centred horizontally.
PrintRect PreviewBox(const PreviewMetrics& metrics, PageOrientation orientation);

// Where the preview shows a picture of pictureWidth x pictureHeight at `previewScale`, relative
// to the box's top left: at that scale, or fitted into the box with its proportions kept when it
// would be larger than the box in either direction; centred in Center mode, else at the top left.
PrintRect PreviewPictureRect(int pictureWidth, int pictureHeight, double previewScale,
                             const PrintRect& box, Placement placement);

// The preview's copy of the picture at the base scale, resampled with the linear filter. The
// window draws it scaled by preview scale / base scale into PreviewPictureRect. Throws
// std::bad_alloc when memory cannot be had.
Picture MakePreviewPicture(const Picture& picture, float previewBaseScale);

}  // namespace tz
