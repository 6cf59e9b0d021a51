/*
 * Measures the print window's preview area and places the page box and the picture inside it.
 * MeasurePreview comes first: its metrics feed PreviewBox, and its PreviewBaseScale feeds
 * MakePreviewPicture and the print scale elsewhere. PreviewPictureRect returns coordinates
 * relative to the box, which the caller offsets.
 */
#include "print/PreviewLayout.h"

#include <algorithm>
#include <cmath>

#include "base/Rounding.h"
#include "base/ScaleSize.h"
#include "resample/Resample.h"

namespace tz {
namespace {

// The page outline's frame is a page of proportions 1 : sqrt 2 inside the outline view.
int OutlineInset(int outlineSize, int margin) {
    // A page with sides in the ratio 1 : sqrt 2 takes size / sqrt 2 of the view, so each side
    // keeps (1 - 1/sqrt 2) / 2 of it. Example: size 464 and margin 5 give Round(67.95 - 10) = 58.
    return Round(outlineSize * (1 - 1 / std::sqrt(2.0)) / 2 - 2 * margin);
}

int ScaledSize(int size, double scale) {
    return Round(size * scale);
}

}  // namespace

PreviewMetrics MeasurePreview(int panelWidth, int panelHeight, int outlineWidth, int outlineHeight,
                              int pictureWidth) {
    PreviewMetrics m;
    m.PanelWidth = panelWidth;
    m.PanelHeight = panelHeight;
    m.OutlineWidth = outlineWidth;
    m.OutlineHeight = outlineHeight;
    m.OutlineMargin = ScaleSize(5);
    m.PreviewMaxWidth = panelWidth - ScaleSize(60);
    m.PreviewMaxHeight = panelHeight - ScaleSize(60);
    m.OutlineInsetX = OutlineInset(outlineWidth, m.OutlineMargin);
    m.OutlineInsetY = OutlineInset(outlineHeight, m.OutlineMargin);
    m.PreviewBaseScale =
        static_cast<float>(static_cast<double>(m.PreviewMaxWidth) / std::max(1, pictureWidth));
    return m;
}

PrintRect PreviewBox(const PreviewMetrics& metrics, PageOrientation orientation) {
    PrintRect box;
    if (orientation == PageOrientation::Landscape) {
        // Example: a width of 434 gives a height of Round(306.9) = 307.
        const int height = Round(metrics.PreviewMaxWidth / std::sqrt(2.0));
        box.Left = ScaleSize(30);
        box.Top = (metrics.PanelHeight - height) / 2;
        box.Right = box.Left + metrics.PreviewMaxWidth;
        box.Bottom = box.Top + height;
    } else {
        const int width = Round(metrics.PreviewMaxHeight / std::sqrt(2.0));
        box.Left = (metrics.PanelWidth - width) / 2;
        box.Top = ScaleSize(30);
        box.Right = box.Left + width;
        box.Bottom = box.Top + metrics.PreviewMaxHeight;
    }
    return box;
}

PrintRect PreviewPictureRect(int pictureWidth, int pictureHeight, double previewScale,
                             const PrintRect& box, Placement placement) {
    int width = ScaledSize(pictureWidth, previewScale);
    int height = ScaledSize(pictureHeight, previewScale);
    // Example: 2000 x 1000 at scale 0.5 is 1000 x 500, which is too large for a 434 x 307 box. The
    // fit is then 0.217, giving 434 x 217.
    if (width > box.Width() || height > box.Height()) {
        const double fit = std::min(static_cast<double>(box.Width()) / pictureWidth,
                                    static_cast<double>(box.Height()) / pictureHeight);
        width = ScaledSize(pictureWidth, fit);
        height = ScaledSize(pictureHeight, fit);
    }
    PrintRect rect{0, 0, width, height};
    if (placement == Placement::Center) {
        rect.Left = (box.Width() - width) / 2;
        rect.Top = (box.Height() - height) / 2;
        rect.Right = rect.Left + width;
        rect.Bottom = rect.Top + height;
    }
    return rect;
}

Picture MakePreviewPicture(const Picture& picture, float previewBaseScale) {
    Picture preview(0, 0, picture.Format());
    // The preview starts empty and takes its size from ResampleInto. max(1, ...) keeps a tiny
    // picture at least one pixel in each direction.
    ResampleInto(picture, preview, std::max(1, ScaledSize(picture.Width(), previewBaseScale)),
                 std::max(1, ScaledSize(picture.Height(), previewBaseScale)),
                 ResampleFilter::Linear);
    return preview;
}

}  // namespace tz
