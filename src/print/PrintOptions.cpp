/*
 * Keeps the print options' scale bar and page grid in step and derives scales, the label, the
 * orientation and page breaks from them. The bar position is a preview scale in hundredths, and
 * dividing it by the base scale gives the print scale. SetScaleRange and the later calls must use
 * the same base scale.
 */
#include "print/PrintOptions.h"

#include <algorithm>
#include <cstdio>

#include "base/Rounding.h"

namespace tz {

void SetScaleRange(PrintOptions& options, float previewBaseScale) {
    BarValue& bar = options.ScaleBar;
    // A very wide picture would otherwise get 0 at either end, and position 0 prints blank pages.
    bar.Max = std::max(1, Round(static_cast<double>(previewBaseScale) * 100));
    // Example: a base scale of 0.2 gives Max 20 and Min 2.
    bar.Min = std::clamp(Round(static_cast<double>(previewBaseScale) * 10), 1, bar.Max);
    bar.Position = bar.Max;
}

void SetPageFill(PrintOptions& options) {
    if (options.Position == Placement::PageFill) options.ScaleBar.Position = options.ScaleBar.Max;
}

double PreviewScale(const PrintOptions& options) {
    return options.ScaleBar.Position / 100.0;
}

float PrintScale(const PrintOptions& options, float previewBaseScale) {
    // Example: position 10 with base 0.2 gives a preview scale of 0.1 and a print scale of 0.5. At
    // Max the ratio is about 1, and the cap keeps it there.
    return static_cast<float>(std::min(1.0, PreviewScale(options) / previewBaseScale));
}

std::string ScaleLabel(const PrintOptions& options, float previewBaseScale) {
    const double shown = std::min(100.0, PreviewScale(options) * 100 / previewBaseScale);
    char text[32];
    // The label is capped at 100, and %2.0f pads it to at least two characters.
    std::snprintf(text, sizeof text, "%2.0f%%", shown);
    return text;
}

PageOrientation PrinterOrientation(const PrintOptions& options, int previewMaxWidth,
                                   int previewMaxHeight) {
    // With equal counts the grid has no shape of its own, so the chosen orientation stands.
    if (options.PagesAcross == options.PagesDown) return options.Orientation;
    // previewMaxWidth / PagesAcross > previewMaxHeight / PagesDown, without a division.
    const bool landscape = int64_t{previewMaxWidth} * options.PagesDown >
                           int64_t{previewMaxHeight} * options.PagesAcross;
    return landscape ? PageOrientation::Landscape : PageOrientation::Portrait;
}

int PageCount(const PrintOptions& options) {
    return options.PagesAcross * options.PagesDown;
}

bool PageBreakAfter(int column, int row, int pagesAcross, int pagesDown) {
    // Since column ≤ pagesAcross and row ≤ pagesDown, the product reaches the total only for the
    // last column and last row. Every other page gets a break.
    return column * row < pagesAcross * pagesDown;
}

}  // namespace tz
