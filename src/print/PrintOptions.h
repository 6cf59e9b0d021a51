#pragma once

#include <string>

#include "workspace/Workspace.h"

namespace tz {

enum class PageOrientation { Landscape, Portrait };  // Orient1 / Orient2
enum class Placement { PageFill, Center };           // FillBox / CenterBox

inline constexpr int kMinPages = 1;  // per direction, the range of HorSpin and VerSpin
inline constexpr int kMaxPages = 20;
// The print job's title; not translated.
inline constexpr const char* kPrintJobTitle = "Tessarin Studio Print";

// What the print options window lets the user choose. The window mirrors these values; they keep
// their values between openings except the scale bar, which each opening sets anew.
struct PrintOptions {
    PageOrientation Orientation = PageOrientation::Landscape;
    Placement Position = Placement::PageFill;
    BarValue ScaleBar;    // preview scale in hundredths; disabled (at its maximum) in Page fill
    int PagesAcross = 1;  // HorSpin
    int PagesDown = 1;    // VerSpin
};

// Opening the window: the scale bar runs from a tenth of the preview's base scale to the base
// scale (in hundredths, rounded) and stands at its maximum. Both ends are at least 1, so no
// position gives a print scale of 0 and blank pages.
void SetScaleRange(PrintOptions& options, float previewBaseScale);

// In Page fill mode the scale bar stands at its maximum; in Center mode it keeps its position.
void SetPageFill(PrintOptions& options);

// The preview's scale at the scale bar's position: position / 100.
double PreviewScale(const PrintOptions& options);

// The print scale: min(1, preview scale / preview base scale), single precision.
float PrintScale(const PrintOptions& options, float previewBaseScale);

// The scale label: preview scale x 100 / base scale, at most 100, as "%2.0f" followed by "%".
std::string ScaleLabel(const PrintOptions& options, float previewBaseScale);

// The orientation the printer uses for the pages. With unequal page counts it is landscape
// exactly when previewMaxWidth / PagesAcross > previewMaxHeight / PagesDown (so, with the
// near-square preview area, when there are more pages down than across); with equal counts it
// is the orientation chosen in the window.
PageOrientation PrinterOrientation(const PrintOptions& options, int previewMaxWidth,
                                   int previewMaxHeight);

int PageCount(const PrintOptions& options);

// Pages go column by column, top to bottom (column and row from 1); a page break follows every
// page but the last.
bool PageBreakAfter(int column, int row, int pagesAcross, int pagesDown);

}  // namespace tz
