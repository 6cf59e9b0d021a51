/*
 * Works out how a picture is spread over a grid of printed pages and where each page's part lands
 * on paper. LayoutPages checks its input, then derives in turn the fit scale, the canvas size, the
 * picture's offset and scaled size, and the brick size. BrickSource, PlaceOnPage and BandOnPage
 * are pure functions that take a finished layout or brick size. Edges are rounded from absolute
 * positions, so neighbouring rectangles share their edges exactly.
 */
#include "print/PageLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/Rounding.h"

namespace tz {
namespace {

Status CheckInput(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                  const PrintOptions& options, float previewBaseScale) {
    if (pictureWidth < 1 || pictureHeight < 1)
        return Status::Error(ErrorKind::InvalidArgument, "the picture to print is empty");
    if (pageWidth < 1 || pageHeight < 1)
        return Status::Error(ErrorKind::InvalidArgument, "the printer reports an empty page");
    const auto outside = [](int pages) { return pages < kMinPages || pages > kMaxPages; };
    if (outside(options.PagesAcross) || outside(options.PagesDown))
        return Status::Error(ErrorKind::InvalidArgument, "the page counts must be 1 to 20");
    // Written as !(x > 0) so that a NaN base scale is rejected too, since every comparison with
    // NaN is false.
    if (options.ScaleBar.Position < 1 || !(previewBaseScale > 0))
        return Status::Error(ErrorKind::InvalidArgument, "the print scale must be above 0");
    return Status::Ok();
}

// numerator / denominator rounded, the product done in integers and only the division in
// floating point.
int DivideRounded(int64_t numerator, int denominator) {
    // Example: DivideRounded(4000, 3) is Round(1333.33), which is 1333.
    return Round(static_cast<double>(numerator) / denominator);
}

}  // namespace

Status LayoutPages(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                   const PrintOptions& options, float previewBaseScale, PageLayout& layout) {
    if (Status status = CheckInput(pictureWidth, pictureHeight, pageWidth, pageHeight, options,
                                   previewBaseScale);
        !status)
        return status;
    const double w = pictureWidth;
    const double h = pictureHeight;
    PageLayout l;
    // Example: a 2000 x 1000 picture on a 4000 x 6000 page gives min(2, 6) = 2.
    l.FitScale = static_cast<float>(std::min(pageWidth / w, pageHeight / h));
    l.PrintScale = PrintScale(options, previewBaseScale);
    // In the example the canvas is 2000 x 3000 picture pixels. Along one axis it matches the
    // picture, apart from float rounding of FitScale.
    const double canvasWidth = pageWidth / static_cast<double>(l.FitScale);
    const double canvasHeight = pageHeight / static_cast<double>(l.FitScale);
    // Checked while still in double, because Round into an int cannot hold larger values.
    if (canvasWidth >= INT_MAX || canvasHeight >= INT_MAX)
        return Status::Error(ErrorKind::TooLarge, "the page canvas would be too large");
    l.CanvasWidth = Round(canvasWidth);
    l.CanvasHeight = Round(canvasHeight);

    // The products are formed in 64 bits, so the comparison avoids both overflow and division. In
    // the example 6000 x 2000 > 1000 x 4000, so OffY = (3000 - 1000) / 2 = 1000.
    if (options.Position == Placement::Center) {
        // The page is taller in proportion than the picture (PH / PW > H / W): centre it down.
        if (int64_t{pageHeight} * pictureWidth > int64_t{pictureHeight} * pageWidth)
            l.OffY = Round((canvasHeight - h) / 2);
        else
            l.OffX = Round((canvasWidth - w) / 2);
    }
    // PrintScale is at most 1, so shrink lies between 0 and 1. Example: PrintScale 0.5 adds 500 to
    // OffX and 250 to OffY, which keeps the halved picture on the middle of its full-size area.
    const double shrink = 1 - static_cast<double>(l.PrintScale);
    l.OffX += Round(shrink * w / 2);
    l.OffY += Round(shrink * h / 2);
    // At least one pixel, so that even the smallest scale prints something.
    l.ScaledWidth = std::max(1, Round(w * l.PrintScale));
    l.ScaledHeight = std::max(1, Round(h * l.PrintScale));

    l.PagesAcross = options.PagesAcross;
    l.PagesDown = options.PagesDown;
    // Every brick gets the same size even though the rectangles from BrickSource differ by a
    // pixel. Example: canvas 2000 over 3 pages gives 667, while the rectangles are 667, 666 and
    // 667 wide.
    l.BrickWidth = std::max(1, DivideRounded(l.CanvasWidth, l.PagesAcross));
    l.BrickHeight = std::max(1, DivideRounded(l.CanvasHeight, l.PagesDown));
    // Written only here, so a failed call leaves the caller's layout untouched.
    layout = l;
    return Status::Ok();
}

PrintRect BrickSource(const PageLayout& layout, int column, int row) {
    const int64_t w = layout.CanvasWidth;
    const int64_t h = layout.CanvasHeight;
    // Each edge uses the same formula as its neighbour's, so the rectangles meet exactly. Example:
    // width 2000 over 3 columns gives [0, 667), [667, 1333) and [1333, 2000).
    return {DivideRounded(w * (column - 1), layout.PagesAcross),
            DivideRounded(h * (row - 1), layout.PagesDown),
            DivideRounded(w * column, layout.PagesAcross),
            DivideRounded(h * row, layout.PagesDown)};
}

PrintRect PlaceOnPage(int brickWidth, int brickHeight, int pageWidth, int pageHeight) {
    // Example: brick 667 x 1000 on 4000 x 6000 gives fit 5.997, so the result is 4000 x 5997 at
    // left 0, top 1. Integer halving puts an odd leftover pixel on the right or bottom.
    const double fit = std::min(static_cast<double>(pageWidth) / brickWidth,
                                static_cast<double>(pageHeight) / brickHeight);
    const int width = Round(brickWidth * fit);
    const int height = Round(brickHeight * fit);
    const int left = (pageWidth - width) / 2;
    const int top = (pageHeight - height) / 2;
    return {left, top, left + width, top + height};
}

PrintRect BandOnPage(const PrintRect& picture, int brickHeight, int top, int rows) {
    const int64_t height = picture.Height();
    // Example: picture Top 1, height 5997, brick height 1000, top 100 and rows 100 give rows 601
    // to 1200.
    return {picture.Left, picture.Top + DivideRounded(height * top, brickHeight), picture.Right,
            picture.Top + DivideRounded(height * (top + rows), brickHeight)};
}

}  // namespace tz
