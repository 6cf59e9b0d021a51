/*
 * Tests the print path in the order the window runs it: preview metrics and boxes, the scale bar
 * and its label, page orientation and counts, the page layout, the cutting of pages into bands,
 * poster page labels and the page outline. FourBlocks and Noise make pictures whose pixels give
 * away a wrong position. Options builds the print settings. PrintPages calls LayoutPages and then
 * passes that layout to CollectPages, which runs CutPages and joins each page's bands back into
 * one brick while checking that they arrive in order. ReferenceBrick computes each page a second
 * way, so the cut pages can be compared pixel by pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Picture.h"
#include "base/Status.h"
#include "lang/DefaultEnglish.h"
#include "lang/Texts.h"
#include "print/CutPages.h"
#include "print/PageLayout.h"
#include "print/PageOutline.h"
#include "print/PosterLabel.h"
#include "print/PreviewLayout.h"
#include "print/PrintOptions.h"
#include "print/PrintSource.h"
#include "resample/Resample.h"

namespace tz {
namespace {

// The window's left panel and page outline view at 96 dots per inch.
constexpr int kPanelWidth = 494;
constexpr int kPanelHeight = 495;
// Every expected number in the preview, scale, orientation and outline tests below comes from
// these four sizes, so changing one changes those expectations.
constexpr int kOutlineWidth = 464;
constexpr int kOutlineHeight = 465;

// Only the picture's width changes between calls. It sets PreviewBaseScale, which is 434 / 3000
// for a width of 3000 and feeds the scale-bar and print-scale tests.
PreviewMetrics MetricsFor(int pictureWidth) {
    return MeasurePreview(kPanelWidth, kPanelHeight, kOutlineWidth, kOutlineHeight, pictureWidth);
}

using Bgr = std::array<uint8_t, 3>;
// The colours are stored blue, green, red, the byte order ColourAt reads, so kRed keeps 200 in its
// third byte. Each block colour differs from the others and from white, so a misplaced block or a
// blank margin shows.
const Bgr kWhite{255, 255, 255};
const Bgr kRed{0, 0, 200};
const Bgr kGreen{0, 200, 0};
const Bgr kBlue{200, 0, 0};
const Bgr kGrey{90, 90, 90};

// Only the first three bytes are read, so one set of colour constants works for both three-byte
// and four-byte pictures.
Bgr ColourAt(const Picture& picture, int x, int y) {
    const uint8_t* p = picture.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

// A picture of 2 x 2 blocks: red top left, green top right, blue bottom left, grey bottom right
// (the right and lower blocks take the odd pixel).
Picture FourBlocks(int width, int height, PixelFormat format = PixelFormat::Bgr24) {
    Picture picture(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer halving gives the odd column to the right block: for a width of 5, columns 0
            // and 1 are left and columns 2 to 4 are right. Rows split the same way.
            const bool right = x >= width / 2;
            const bool lower = y >= height / 2;
            const Bgr c = lower ? (right ? kGrey : kBlue) : (right ? kGreen : kRed);
            uint8_t* p = picture.Pixel(x, y);
            std::copy(c.begin(), c.end(), p);
            // The alpha byte is set to opaque, so a four-byte picture carries the same colours
            // through the cut as a three-byte one.
            if (format == PixelFormat::Bgra32) p[3] = 255;
        }
    }
    return picture;
}

// The scale bar runs from 1 to 100 with the given position, and there is one page across and down
// unless the caller asks for more. Orientation keeps its default.
PrintOptions Options(Placement placement, int scalePosition, int across = 1, int down = 1) {
    PrintOptions options;
    options.Position = placement;
    options.ScaleBar = {1, 100, scalePosition};
    options.PagesAcross = across;
    options.PagesDown = down;
    return options;
}

// Brick is the whole page put back together from its bands. Page is the page description handed in
// with the page's first band.
struct CollectedPage {
    Picture Brick;
    PrintedPage Page;
};

// Cuts the pages of `source` and keeps every page, its bands joined into the whole brick. The
// bands must come in order, each page's from its top to its bottom without gap.
std::vector<CollectedPage> CollectPages(const PrintSource& source, const PageLayout& layout) {
    std::vector<CollectedPage> pages;
    int nextTop = 0;
    const Status cut =
        CutPages(source, layout, [&](const Picture& band, int top, const PrintedPage& page) {
            // A band at top 0 starts a new page, so the page before it must have reached the
            // brick's full height. The brick is created in the band's own format, so four-byte
            // pages stay four-byte.
            if (top == 0) {
                EXPECT_TRUE(pages.empty() || nextTop == layout.BrickHeight) << "a page unfinished";
                pages.push_back({Picture(band.Width(), layout.BrickHeight, band.Format()), page});
            } else {
                // Later bands must start where the previous band ended, which rules out both gaps
                // and overlaps.
                EXPECT_EQ(top, nextTop);
            }
            // Every band of a page must carry that page's number, and none may run past the
            // brick's height.
            EXPECT_EQ(page.Number, pages.back().Page.Number);
            EXPECT_EQ(band.Width(), layout.BrickWidth);
            EXPECT_LE(top + band.Height(), layout.BrickHeight);
            for (int y = 0; y < band.Height(); ++y)
                std::copy(band.Row(y), band.Row(y) + band.RowBytes(),
                          pages.back().Brick.Row(top + y));
            nextTop = top + band.Height();
            // Returning Ok lets the cutting go on. The sink-failure test below shows that an error
            // stops it.
            return Status::Ok();
        });
    EXPECT_TRUE(cut) << cut.message();
    // After the last band, the last page must also be complete.
    EXPECT_EQ(nextTop, layout.BrickHeight);
    return pages;
}

// Runs the whole print path as the window does and keeps every page.
std::vector<CollectedPage> PrintPages(const Picture& picture, int pageWidth, int pageHeight,
                                      const PrintOptions& options, float baseScale) {
    // The layout is computed for the picture and page sizes first, and the pages are then cut from
    // the picture as it stands. A refused layout is reported but is still handed on to the cut.
    PageLayout layout;
    const Status laid = LayoutPages(picture.Width(), picture.Height(), pageWidth, pageHeight,
                                    options, baseScale, layout);
    EXPECT_TRUE(laid) << laid.message();
    return CollectPages(PictureSource(picture), layout);
}

// ---- Preview ----------------------------------------------------------------------------------

TEST(PrintPreviewTest, MetricsAt96DotsPerInch) {
    const PreviewMetrics m = MetricsFor(3000);
    EXPECT_EQ(m.OutlineMargin, 5);
    EXPECT_EQ(m.PreviewMaxWidth, 434);
    EXPECT_EQ(m.PreviewMaxHeight, 435);
    EXPECT_EQ(m.OutlineInsetX, 58);  // 464 x 0.1464 - 10 = 57.95
    EXPECT_EQ(m.OutlineInsetY, 58);  // 465 x 0.1464 - 10 = 58.10
    // The base scale is the preview's largest width over the picture's width: 434 / 3000, about
    // 0.145.
    EXPECT_FLOAT_EQ(m.PreviewBaseScale, 434.0f / 3000.0f);
}

TEST(PrintPreviewTest, BoxFollowsTheOrientation) {
    // PrintRect holds left, top, right and bottom, so the landscape box is 464 - 30 = 434 wide and
    // 401 - 94 = 307 high.
    const PreviewMetrics m = MetricsFor(3000);
    // 434 x round(434 / sqrt 2) = 307, 30 from the left, (495 - 307) div 2 from the top.
    EXPECT_EQ(PreviewBox(m, PageOrientation::Landscape), (PrintRect{30, 94, 464, 401}));
    // round(435 / sqrt 2) = 308 x 435, (494 - 308) div 2 from the left, 30 from the top.
    EXPECT_EQ(PreviewBox(m, PageOrientation::Portrait), (PrintRect{93, 30, 401, 465}));
}

TEST(PrintPreviewTest, PictureRectIsScaledOrFittedAndAligned) {
    // The expected rectangles are relative to the box: 3000 x 2000 at 434 / 3000 is 434 x 289
    // (289.3 rounded down), and centring moves it (307 - 289) / 2 = 9 down.
    const PrintRect box{30, 94, 464, 401};  // 434 x 307
    struct Case {
        int width, height;
        double scale;
        Placement placement;
        PrintRect expected;
    };
    const Case cases[] = {
        {3000, 2000, 434.0 / 3000, Placement::PageFill, {0, 0, 434, 289}},
        {3000, 2000, 434.0 / 3000, Placement::Center, {0, 9, 434, 298}},
        // 434 x 434 does not fit the box: fitted to 307 x 307.
        {2000, 2000, 0.217, Placement::PageFill, {0, 0, 307, 307}},
        {2000, 2000, 0.217, Placement::Center, {63, 0, 370, 307}},
        {2000, 2000, 0.02, Placement::Center, {197, 133, 237, 173}},
    };
    // At 0.217 a 2000-pixel square would be 434 high, more than the box's 307, so it is fitted to
    // 307 and centred at (434 - 307) / 2 = 63. At 0.02 it is 40 x 40, at 197 across and 133 down.
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewPictureRect(c.width, c.height, c.scale, box, c.placement), c.expected)
            << c.width << " x " << c.height << " at " << c.scale;
    }
}

TEST(PrintPreviewTest, PreviewPictureIsTheLinearCopyAtTheBaseScale) {
    Picture flat(300, 200);
    flat.Fill(10, 20, 30);
    // Halving 300 x 200 gives 150 x 100, and a flat colour has to come through the linear filter
    // with every byte unchanged.
    const Picture preview = MakePreviewPicture(flat, 0.5f);
    ASSERT_EQ(preview.Width(), 150);
    ASSERT_EQ(preview.Height(), 100);
    for (int y = 0; y < preview.Height(); ++y)
        for (int x = 0; x < preview.Width(); ++x)
            ASSERT_EQ(ColourAt(preview, x, y), (Bgr{10, 20, 30})) << x << "," << y;
}

// ---- Scale bar and label ----------------------------------------------------------------------

TEST(PrintScaleTest, ScaleBarRangeNeverReachesZero) {
    struct Case {
        int pictureWidth, min, max;
    };
    // These figures fit a minimum of 10 x base and a maximum of 100 x base, each rounded and kept
    // at 1 or more. For 2000 wide, base 0.217 gives 2 and 22. For 8681 wide, base 0.049994 gives 0
    // and 5, and the 0 is raised to 1.
    const Case cases[] = {
        {434, 10, 100}, {2000, 2, 22},
        {3000, 1, 14},  {8681, 1, 5},  // round(0.49994) would be 0: blank pages at the minimum
        {100000, 1, 1},                // both ends would be 0
    };
    for (const Case& c : cases) {
        PrintOptions options;
        SetScaleRange(options, MetricsFor(c.pictureWidth).PreviewBaseScale);
        EXPECT_EQ(options.ScaleBar.Min, c.min) << c.pictureWidth;
        EXPECT_EQ(options.ScaleBar.Max, c.max) << c.pictureWidth;
        // Setting the range also moves the bar to its new maximum.
        EXPECT_EQ(options.ScaleBar.Position, c.max) << c.pictureWidth;
    }
}

TEST(PrintScaleTest, PrintScaleAndLabel) {
    struct Case {
        int pictureWidth, position;
        float printScale;
        std::string label;
    };
    // These cases fit a print scale of position / (100 x base), capped at 1: 14 / 14.47 = 0.9677,
    // and 22 / 21.7 = 1.014 capped to 1. The label pads the rounded percent to three characters,
    // as in " 9%".
    const Case cases[] = {
        {3000, 14, 0.9677419f, "97%"},  // Page fill need not print at 100%
        {2000, 22, 1.0f, "100%"},       // 1.014, capped
        {2000, 2, 0.0921659f, " 9%"},
        {434, 100, 1.0f, "100%"},
    };
    for (const Case& c : cases) {
        const float base = MetricsFor(c.pictureWidth).PreviewBaseScale;
        const PrintOptions options = Options(Placement::Center, c.position);
        EXPECT_FLOAT_EQ(PrintScale(options, base), c.printScale) << c.pictureWidth;
        EXPECT_EQ(ScaleLabel(options, base), c.label) << c.pictureWidth;
    }
}

TEST(PrintScaleTest, PageFillMovesTheBarToItsMaximumCenterKeepsIt) {
    // With Center the bar stays at 7. Only PageFill moves it to the maximum, 14.
    PrintOptions options = Options(Placement::Center, 7);
    options.ScaleBar.Max = 14;
    SetPageFill(options);
    EXPECT_EQ(options.ScaleBar.Position, 7);
    options.Position = Placement::PageFill;
    SetPageFill(options);
    EXPECT_EQ(options.ScaleBar.Position, 14);
}

// ---- Orientation and pages --------------------------------------------------------------------

TEST(PrintPagesTest, PrinterOrientationFollowsThePageCounts) {
    constexpr auto L = PageOrientation::Landscape;
    constexpr auto P = PageOrientation::Portrait;
    struct Case {
        int across, down;
        PageOrientation chosen, expected;
    };
    // The chosen orientation is overridden when the page counts differ: more pages across than
    // down gives Portrait, more down than across gives Landscape. Equal counts keep the user's
    // choice.
    const Case cases[] = {
        {3, 2, L, P}, {3, 2, P, P}, {2, 3, L, L}, {2, 3, P, L}, {2, 1, L, P},
        {1, 2, P, L}, {2, 2, L, L}, {2, 2, P, P}, {1, 1, P, P}, {20, 20, L, L},
    };
    const PreviewMetrics m = MetricsFor(2000);
    for (const Case& c : cases) {
        PrintOptions options = Options(Placement::PageFill, 22, c.across, c.down);
        options.Orientation = c.chosen;
        EXPECT_EQ(PrinterOrientation(options, m.PreviewMaxWidth, m.PreviewMaxHeight), c.expected)
            << c.across << " x " << c.down;
    }
}

TEST(PrintPagesTest, TwentyByTwentyGivesFourHundredPagesColumnByColumn) {
    const PrintOptions options = Options(Placement::PageFill, 50, 20, 20);
    EXPECT_EQ(PageCount(options), 400);
    const Picture picture = FourBlocks(200, 150);
    const std::vector<CollectedPage> pages = PrintPages(picture, 200, 150, options, 0.5f);
    ASSERT_EQ(pages.size(), 400u);
    // Pages are numbered down each column first: page k + 1 is in column k / 20 + 1 and row k % 20
    // + 1. Every page but the last asks for a page break after it.
    for (int k = 0; k < 400; ++k) {
        const PrintedPage& page = pages[k].Page;
        EXPECT_EQ(page.Number, k + 1);
        EXPECT_EQ(page.Column, k / 20 + 1);
        EXPECT_EQ(page.Row, k % 20 + 1);
        EXPECT_EQ(page.PageBreakAfter, k < 399) << "page " << k + 1;
        // The brick width is 200 / 20 = 10 exactly.
        EXPECT_EQ(pages[k].Brick.Width(), 10);
        EXPECT_EQ(pages[k].Brick.Height(), 8);  // 150 / 20 = 7.5, to the even 8
    }
}

TEST(PrintPagesTest, BrickSourcesTileTheCanvas) {
    PageLayout layout;
    ASSERT_TRUE(
        LayoutPages(997, 501, 997, 501, Options(Placement::PageFill, 50, 7, 20), 0.5f, layout));
    for (int column = 1; column <= 7; ++column) {
        for (int row = 1; row <= 20; ++row) {
            // A default PrintRect stands for the canvas edge, so the first column's and first
            // row's bricks must start where it ends. Every other brick must start where its
            // neighbour to the left or above ends.
            const PrintRect r = BrickSource(layout, column, row);
            const PrintRect left = column > 1 ? BrickSource(layout, column - 1, row) : PrintRect{};
            const PrintRect above = row > 1 ? BrickSource(layout, column, row - 1) : PrintRect{};
            EXPECT_EQ(r.Left, left.Right) << column << "," << row;
            EXPECT_EQ(r.Top, above.Bottom) << column << "," << row;
            EXPECT_GT(r.Width(), 0);
            EXPECT_GT(r.Height(), 0);
        }
    }
    // Even though 997 does not divide by 7 and 501 does not divide by 20, the last brick must end
    // exactly at the canvas's right and bottom edges, so no canvas pixel is left out.
    EXPECT_EQ(BrickSource(layout, 7, 20).Right, 997);
    EXPECT_EQ(BrickSource(layout, 7, 20).Bottom, 501);
}

TEST(PrintPagesTest, BrickIsCentredAndFittedOnThePage) {
    // A 1000 x 1500 brick on a 3000 x 4000 page scales by 4000 / 1500 to 2667 wide and is centred
    // across at 166. On 4000 x 3000 it scales by 2 to 2000 x 3000 and starts at 1000. A 2000 x
    // 1500 brick has the page's shape and fills the page.
    EXPECT_EQ(PlaceOnPage(1000, 1500, 3000, 4000), (PrintRect{166, 0, 2833, 4000}));
    EXPECT_EQ(PlaceOnPage(1000, 1500, 4000, 3000), (PrintRect{1000, 0, 3000, 3000}));
    EXPECT_EQ(PlaceOnPage(2000, 1500, 4000, 3000), (PrintRect{0, 0, 4000, 3000}));
}

// ---- Page layout ------------------------------------------------------------------------------

TEST(PrintLayoutTest, KnownLayouts) {
    struct Case {
        const char* name;
        int width, height, pageWidth, pageHeight;
        PrintOptions options;
        float base;
        float fitScale, printScale;
        int offX, offY, scaledW, scaledH, canvasW, canvasH, brickW, brickH;
    };
    const float base3000 = MetricsFor(3000).PreviewBaseScale;
    // In "center at half size" the 1000 x 500 picture sits at (2000 - 1000) / 2 = 500 across and
    // (1500 - 500) / 2 = 500 down. In "page fill at 97%" 3000 x 2000 scales to 2903 x 1935, at
    // offsets 48 and 32.
    const Case cases[] = {
        {"page fill, 2 across", 2000, 1000, 4000, 3000, Options(Placement::PageFill, 22, 2, 1),
         MetricsFor(2000).PreviewBaseScale, 2, 1, 0, 0, 2000, 1000, 2000, 1500, 1000, 1500},
        {"center at half size", 2000, 1000, 4000, 3000, Options(Placement::Center, 25), 0.5f, 2,
         0.5f, 500, 500, 1000, 500, 2000, 1500, 2000, 1500},
        {"center across", 1000, 1000, 4000, 3000, Options(Placement::Center, 50), 0.5f, 3, 1, 167,
         0, 1000, 1000, 1333, 1000, 1333, 1000},
        {"page fill at 97%", 3000, 2000, 3000, 2000, Options(Placement::PageFill, 14), base3000, 1,
         0.9677419f, 48, 32, 2903, 1935, 3000, 2000, 3000, 2000},
        {"20 x 20", 2000, 1500, 4000, 3000, Options(Placement::PageFill, 50, 20, 20), 0.5f, 2, 1, 0,
         0, 2000, 1500, 2000, 1500, 100, 75},
    };
    for (const Case& c : cases) {
        // The bricks are the canvas split by the page counts: 2000 / 2 = 1000 for two across, and
        // 2000 / 20 = 100 by 1500 / 20 = 75 for twenty by twenty.
        PageLayout l;
        ASSERT_TRUE(LayoutPages(c.width, c.height, c.pageWidth, c.pageHeight, c.options, c.base, l))
            << c.name;
        EXPECT_FLOAT_EQ(l.FitScale, c.fitScale) << c.name;
        EXPECT_FLOAT_EQ(l.PrintScale, c.printScale) << c.name;
        EXPECT_EQ(l.OffX, c.offX) << c.name;
        EXPECT_EQ(l.OffY, c.offY) << c.name;
        EXPECT_EQ(l.ScaledWidth, c.scaledW) << c.name;
        EXPECT_EQ(l.ScaledHeight, c.scaledH) << c.name;
        EXPECT_EQ(l.CanvasWidth, c.canvasW) << c.name;
        EXPECT_EQ(l.CanvasHeight, c.canvasH) << c.name;
        EXPECT_EQ(l.BrickWidth, c.brickW) << c.name;
        EXPECT_EQ(l.BrickHeight, c.brickH) << c.name;
    }
}

TEST(PrintLayoutTest, BadInputIsRefusedAndLeavesTheLayout) {
    struct Case {
        const char* name;
        int width, height, pageWidth, pageHeight;
        PrintOptions options;
        float base;
    };
    // A page count of 0 or 21 is refused while 20 is accepted elsewhere, as are a zero scale
    // position and a zero base scale.
    const Case cases[] = {
        {"empty picture", 0, 100, 4000, 3000, Options(Placement::PageFill, 10), 0.5f},
        {"empty page", 100, 100, 4000, 0, Options(Placement::PageFill, 10), 0.5f},
        {"no pages across", 100, 100, 4000, 3000, Options(Placement::PageFill, 10, 0, 1), 0.5f},
        {"21 pages down", 100, 100, 4000, 3000, Options(Placement::PageFill, 10, 1, 21), 0.5f},
        {"scale position 0", 100, 100, 4000, 3000, Options(Placement::Center, 0), 0.5f},
        {"no base scale", 100, 100, 4000, 3000, Options(Placement::Center, 10), 0.0f},
    };
    for (const Case& c : cases) {
        PageLayout layout;
        // OffX is preset to a marker value so the test can show that a refused layout writes
        // nothing into the caller's layout.
        layout.OffX = 123;
        const Status status =
            LayoutPages(c.width, c.height, c.pageWidth, c.pageHeight, c.options, c.base, layout);
        EXPECT_EQ(status.kind(), ErrorKind::InvalidArgument) << c.name;
        EXPECT_EQ(layout.OffX, 123) << c.name;
    }
}

// ---- Cutting ----------------------------------------------------------------------------------

TEST(PrintCutTest, PageFillTwoAcrossPutsThePictureTopLeftAndWhiteBelow) {
    const Picture picture = FourBlocks(2000, 1000);
    // PageFill puts the picture at the top left of the canvas. The 1000-row picture fills the top
    // of each 1500-row brick and leaves white below it.
    const std::vector<CollectedPage> pages =
        PrintPages(picture, 4000, 3000, Options(Placement::PageFill, 22, 2, 1),
                   MetricsFor(2000).PreviewBaseScale);
    ASSERT_EQ(pages.size(), 2u);
    const Picture& left = pages[0].Brick;
    const Picture& right = pages[1].Brick;
    ASSERT_EQ(left.Width(), 1000);
    ASSERT_EQ(left.Height(), 1500);
    EXPECT_EQ(pages[0].Page.Source, (PrintRect{0, 0, 1000, 1500}));
    EXPECT_EQ(pages[1].Page.Source, (PrintRect{1000, 0, 2000, 1500}));
    EXPECT_EQ(ColourAt(left, 0, 0), kRed);
    // The blocks change at half the picture: red runs to column 999 and row 499, and the second
    // page's column 0 is picture column 1000, which is green.
    EXPECT_EQ(ColourAt(left, 999, 499), kRed);
    EXPECT_EQ(ColourAt(left, 0, 999), kBlue);
    EXPECT_EQ(ColourAt(left, 0, 1000), kWhite);
    EXPECT_EQ(ColourAt(left, 999, 1499), kWhite);
    EXPECT_EQ(ColourAt(right, 0, 0), kGreen);
    EXPECT_EQ(ColourAt(right, 999, 999), kGrey);
    EXPECT_EQ(ColourAt(right, 999, 1000), kWhite);
    EXPECT_TRUE(pages[0].Page.PageBreakAfter);
    EXPECT_FALSE(pages[1].Page.PageBreakAfter);
}

TEST(PrintCutTest, CenterAtHalfSizeCentresTheScaledPicture) {
    const Picture picture = FourBlocks(2000, 1000);
    // At half size the 2000 x 1000 picture becomes 1000 x 500, centred on the 2000 x 1500 canvas,
    // and one page holds it all.
    const std::vector<CollectedPage> pages =
        PrintPages(picture, 4000, 3000, Options(Placement::Center, 25), 0.5f);
    ASSERT_EQ(pages.size(), 1u);
    const Picture& page = pages[0].Brick;
    ASSERT_EQ(page.Width(), 2000);
    ASSERT_EQ(page.Height(), 1500);
    // The 1000 x 500 picture covers (500, 500) to (1499, 999).
    EXPECT_EQ(ColourAt(page, 499, 500), kWhite);
    EXPECT_EQ(ColourAt(page, 500, 499), kWhite);
    EXPECT_EQ(ColourAt(page, 500, 500), kRed);
    EXPECT_EQ(ColourAt(page, 999, 749), kRed);
    // The grey block starts at the scaled picture's centre, 500 + 500 across and 500 + 250 down.
    EXPECT_EQ(ColourAt(page, 1000, 750), kGrey);
    EXPECT_EQ(ColourAt(page, 1499, 999), kGrey);
    EXPECT_EQ(ColourAt(page, 1500, 999), kWhite);
    EXPECT_EQ(ColourAt(page, 1499, 1000), kWhite);
    EXPECT_FALSE(pages[0].Page.PageBreakAfter);
}

TEST(PrintCutTest, TwoByTwoPagesShowOneBlockEach) {
    // Block colours of page (column, row), read column by column.
    const Bgr expected[] = {kRed, kBlue, kGreen, kGrey};
    for (PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
        const Picture picture = FourBlocks(400, 300, format);
        const std::vector<CollectedPage> pages =
            PrintPages(picture, 400, 300, Options(Placement::PageFill, 50, 2, 2), 0.5f);
        ASSERT_EQ(pages.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            const Picture& brick = pages[k].Brick;
            ASSERT_EQ(brick.Format(), format);
            ASSERT_EQ(brick.Width(), 200);
            ASSERT_EQ(brick.Height(), 150);
            // All four corners are checked so that a brick cut one pixel off would pick up a
            // neighbouring block's colour.
            for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 149}, {199, 149}})
                EXPECT_EQ(ColourAt(brick, x, y), expected[k])
                    << "page " << k + 1 << " at " << x << "," << y;
        }
    }
}

TEST(PrintCutTest, ARectangleWiderThanItsBrickIsSampledAtTheNearestPixel) {
    // Five columns on two pages: bricks round(5 / 2) = 2 wide, rectangles 0-2 and 2-5.
    Picture picture(5, 1);
    for (int x = 0; x < 5; ++x)
        picture.Pixel(x, 0)[0] = picture.Pixel(x, 0)[1] = picture.Pixel(x, 0)[2] = uint8_t(10 * x);
    const std::vector<CollectedPage> pages =
        PrintPages(picture, 5, 1, Options(Placement::PageFill, 50, 2, 1), 0.5f);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].Page.Source, (PrintRect{2, 0, 5, 1}));
    // These values fit sampling at each brick pixel's centre, as in ReferenceBrick: for the source
    // 2 to 5 over 2 pixels, 2 + 1 x 3 / 4 = 2 and 2 + 3 x 3 / 4 = 4. Pixel 3 (value 30) is
    // therefore skipped.
    EXPECT_EQ(ColourAt(pages[0].Brick, 0, 0)[0], 0);
    EXPECT_EQ(ColourAt(pages[0].Brick, 1, 0)[0], 10);
    EXPECT_EQ(ColourAt(pages[1].Brick, 0, 0)[0], 20);
    EXPECT_EQ(ColourAt(pages[1].Brick, 1, 0)[0], 40);
}

TEST(PrintCutTest, TheSmallestScaleStillPrintsThePicture) {
    const int width = 8681;
    const float base = MetricsFor(width).PreviewBaseScale;
    PrintOptions options = Options(Placement::Center, 0);
    // SetScaleRange replaces the bar given by Options, and the position is then set to its
    // minimum, which is 1 for this width.
    SetScaleRange(options, base);
    options.ScaleBar.Position = options.ScaleBar.Min;
    Picture picture(width, 100);
    picture.Fill(kGrey[0], kGrey[1], kGrey[2]);
    const std::vector<CollectedPage> pages = PrintPages(picture, width, 100, options, base);
    ASSERT_EQ(pages.size(), 1u);
    // At 1 / (100 x 434 / 8681) = 0.2 the picture is 1736 x 20, centred at (8681 - 1736) / 2 =
    // 3472 and (100 - 20) / 2 = 40. Its last pixel is at 3472 + 1735 = 5207 and 40 + 19 = 59.
    const Picture& page = pages[0].Brick;
    // PrintScale 0.2: a 1736 x 20 picture at (3472, 40).
    int printed = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            printed += ColourAt(page, x, y) == kGrey;
    EXPECT_EQ(printed, 1736 * 20);
    EXPECT_EQ(ColourAt(page, 3472, 40), kGrey);
    EXPECT_EQ(ColourAt(page, 3471, 40), kWhite);
    EXPECT_EQ(ColourAt(page, 5207, 59), kGrey);
}

TEST(PrintCutTest, ASinkFailureStopsTheCutting) {
    const Picture picture = FourBlocks(40, 30);
    PageLayout layout;
    // The pages are small enough that each one comes as a single band, so one call equals one
    // page.
    ASSERT_TRUE(LayoutPages(40, 30, 40, 30, Options(Placement::PageFill, 50, 2, 2), 0.5f, layout));
    int calls = 0;
    const Status status =
        CutPages(PictureSource(picture), layout, [&](const Picture&, int, const PrintedPage& page) {
            ++calls;
            // The second call returns Cancelled. Cutting has to stop right there, with no call for
            // pages 3 and 4, and pass that same error back.
            return page.Number == 2 ? Status::Error(ErrorKind::Cancelled, "stopped") : Status::Ok();
        });
    EXPECT_EQ(status.kind(), ErrorKind::Cancelled);
    EXPECT_EQ(calls, 2);
}

TEST(PrintCutTest, AnEmptyPictureIsRefused) {
    PageLayout layout;
    // The layout itself is valid, so the refusal comes from the empty source, and it happens
    // before the sink is ever called.
    ASSERT_TRUE(LayoutPages(40, 30, 40, 30, Options(Placement::PageFill, 50), 0.5f, layout));
    int calls = 0;
    const Picture empty;
    const Status status =
        CutPages(PictureSource(empty), layout, [&](const Picture&, int, const PrintedPage&) {
            ++calls;
            return Status::Ok();
        });
    EXPECT_EQ(status.kind(), ErrorKind::InvalidArgument);
    EXPECT_EQ(calls, 0);
}

TEST(PrintCutTest, PagesComeInBandsOfAboutAMegabyte) {
    const Picture picture = FourBlocks(2000, 1000);
    PageLayout layout;
    ASSERT_TRUE(
        LayoutPages(2000, 1000, 4000, 3000, Options(Placement::PageFill, 50), 0.5f, layout));
    ASSERT_EQ(layout.BrickWidth, 2000);
    ASSERT_EQ(layout.BrickHeight, 1500);
    // Each pair holds the band's top row in the brick and its number of rows.
    std::vector<std::pair<int, int>> bands;  // top, rows
    ASSERT_TRUE(CutPages(PictureSource(picture), layout,
                         [&](const Picture& band, int top, const PrintedPage&) {
                             bands.push_back({top, band.Height()});
                             return Status::Ok();
                         }));
    // 2000 pixels of 3 bytes a row: 174 rows to a megabyte.
    ASSERT_EQ(bands.size(), 9u);
    // A 2000-pixel row takes 6000 bytes, and 1,048,576 / 6000 leaves 174 whole rows. Eight bands
    // reach row 1392, and the last band holds the remaining 1500 - 1392 = 108 rows.
    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ(bands[k], (std::pair{static_cast<int>(174 * k), 174})) << k;
    EXPECT_EQ(bands[8], (std::pair{1392, 108}));
}

// A picture whose every pixel differs from its neighbours, so that a pixel taken from the wrong
// place shows.
Picture Noise(int width, int height) {
    Picture picture(width, height);
    // The fixed seed makes the noise the same on every run, and each step's top byte fills one
    // byte of the picture.
    uint32_t state = 7;
    for (size_t i = 0; i < picture.ByteSize(); ++i) {
        state = state * 1664525u + 1013904223u;
        picture.Data()[i] = static_cast<uint8_t>(state >> 24);
    }
    return picture;
}

// The pages as a plain reading of the layout gives them: the picture scaled whole by the
// resampler's nearest-neighbour filter, drawn on a white canvas, each page's rectangle of it
// sampled at the nearest pixel.
Picture ReferenceBrick(const Picture& picture, const PageLayout& layout, const PrintRect& source) {
    Picture scaled;
    // The whole picture is scaled at once with the nearest-neighbour filter, which is the result
    // the band-by-band cut has to match.
    ResampleInto(picture, scaled, layout.ScaledWidth, layout.ScaledHeight, ResampleFilter::None);
    Picture canvas(layout.CanvasWidth, layout.CanvasHeight);
    // The canvas starts white, so everything outside the placed picture reads white. Pixels that
    // would fall past the canvas are dropped.
    canvas.Fill(255, 255, 255);
    for (int y = 0; y < scaled.Height(); ++y)
        for (int x = 0; x < scaled.Width(); ++x)
            if (x + layout.OffX < canvas.Width() && y + layout.OffY < canvas.Height())
                std::copy(scaled.Pixel(x, y), scaled.Pixel(x, y) + 3,
                          canvas.Pixel(x + layout.OffX, y + layout.OffY));
    // Each output pixel i reads the source position under its centre, from + (2i + 1)(to - from) /
    // 2size. The product is done in 64 bits so large pages cannot overflow it. For from 2, to 5
    // and size 2 this gives 2 and 4.
    const auto at = [](int i, int size, int from, int to) {
        return static_cast<int>(from + (2 * int64_t{i} + 1) * (to - from) / (2 * int64_t{size}));
    };
    Picture brick(layout.BrickWidth, layout.BrickHeight);
    for (int y = 0; y < brick.Height(); ++y) {
        const int cy = at(y, brick.Height(), source.Top, source.Bottom);
        for (int x = 0; x < brick.Width(); ++x) {
            const int cx = at(x, brick.Width(), source.Left, source.Right);
            // Positions past the page's rectangle or the canvas read white rather than a pixel
            // outside them.
            const bool inside = cx < source.Right && cx < canvas.Width() && cy < source.Bottom &&
                                cy < canvas.Height();
            const uint8_t* p = inside ? canvas.Pixel(cx, cy) : kWhite.data();
            std::copy(p, p + 3, brick.Pixel(x, y));
        }
    }
    return brick;
}

bool SamePixels(const Picture& a, const Picture& b) {
    // Sizes are compared first, and then every byte of a. The pixel format is not compared.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + a.ByteSize(), b.Data());
}

// Every page, cut straight from the picture's rows or from rows made one at a time, is what
// scaling the whole picture and cutting the canvas gives.
TEST(PrintCutTest, PagesCutFromRowsMatchTheScaledCanvas) {
    struct Case {
        const char* name;
        int pageWidth, pageHeight;
        PrintOptions options;
    };
    const Case cases[] = {
        {"one page, page fill", 50, 40, Options(Placement::PageFill, 50)},
        {"2 x 2, page fill", 50, 40, Options(Placement::PageFill, 50, 2, 2)},
        {"3 x 1, centred at 60 %", 41, 29, Options(Placement::Center, 30, 3, 1)},
        {"2 x 3, centred at a third", 29, 41, Options(Placement::Center, 17, 2, 3)},
        {"1 x 2, page larger than the picture", 400, 300, Options(Placement::Center, 50, 1, 2)},
    };
    const Picture picture = Noise(37, 23);
    for (const Case& c : cases) {
        PageLayout layout;
        ASSERT_TRUE(LayoutPages(37, 23, c.pageWidth, c.pageHeight, c.options, 0.5f, layout))
            << c.name;
        int rowsMade = 0;
        int widest = 0;
        // This stands in for a row maker: it counts the calls and the widest span asked for, and
        // copies columns left up to right (not including right) of row y at three bytes a pixel.
        const auto fill = [&](int y, int left, int right, uint8_t* out) {
            ++rowsMade;
            widest = std::max(widest, right - left);
            std::copy(picture.Pixel(left, y), picture.Pixel(right - 1, y) + 3, out);
        };
        const std::vector<CollectedPage> whole = CollectPages(PictureSource(picture), layout);
        const std::vector<CollectedPage> made = CollectPages(MadeRowsSource(37, 23, fill), layout);
        // Both sources must give the page count that Options asked for.
        ASSERT_EQ(whole.size(), static_cast<size_t>(PageCount(c.options))) << c.name;
        ASSERT_EQ(made.size(), whole.size()) << c.name;
        for (size_t k = 0; k < whole.size(); ++k) {
            const Picture reference = ReferenceBrick(picture, layout, whole[k].Page.Source);
            EXPECT_TRUE(SamePixels(whole[k].Brick, reference)) << c.name << ", page " << k + 1;
            EXPECT_TRUE(SamePixels(made[k].Brick, reference)) << c.name << ", page " << k + 1;
        }
        // Each row is made once for each page that shows it, not once for each brick row, and
        // only as far as a page across shows it.
        EXPECT_LE(rowsMade, 23 * c.options.PagesAcross * c.options.PagesDown) << c.name;
        // The widest span asked for may be no more than one brick's share of the source (brick
        // width x 37 / scaled width) plus two pixels for rounding.
        EXPECT_LE(widest, layout.BrickWidth * 37 / layout.ScaledWidth + 2) << c.name;
    }
}

TEST(PrintPagesTest, BandsTileThePictureOnThePage) {
    const PrintRect picture{10, 20, 410, 321};
    // Bottom follows the end of each band on the page, starting at the picture's top.
    int bottom = picture.Top;
    for (int top = 0; top < 1500; top += 174) {
        const int rows = std::min(174, 1500 - top);
        const PrintRect band = BandOnPage(picture, 1500, top, rows);
        EXPECT_EQ(band.Left, picture.Left);
        EXPECT_EQ(band.Right, picture.Right);
        EXPECT_EQ(band.Top, bottom) << top;
        // Band rows map onto page rows in proportion: 174 brick rows x 301 / 1500 is about 34.9
        // page rows. Consecutive bands must touch, and together they must end at the picture's
        // bottom.
        EXPECT_NEAR(band.Height(), rows * 301.0 / 1500, 1.0) << top;
        bottom = band.Bottom;
    }
    EXPECT_EQ(bottom, picture.Bottom);
}

// ---- Poster page labels -----------------------------------------------------------------------

bool Inside(const PrintRect& inner, int width, int height) {
    return inner.Left >= 0 && inner.Top >= 0 && inner.Right <= width && inner.Bottom <= height;
}

// Edges are exclusive, so rectangles that only touch do not overlap.
bool Overlap(const PrintRect& a, const PrintRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST(PrintLabelTest, TheLabelLiesInThePageBelowThePictureWhateverTheMargin) {
    struct Case {
        const char* name;
        int brickWidth, brickHeight, pageWidth, pageHeight, labelWidth, labelHeight;
        // When this is false, the margin below the fitted brick is less than the three label
        // heights the label needs, and the picture has to be refitted into the page height less
        // those three heights.
        bool pictureKeepsItsPlace;  // the margin below the fitted brick holds the label
    };
    const Case cases[] = {
        // A4 landscape at 1200 dots per inch, 2 x 2 pages: the brick fills the page.
        {"no margin", 7016, 4961, 14031, 9921, 1600, 180, false},
        // A tall brick on a wide page: wide margins beside it, none below.
        {"margins beside", 1000, 4000, 14031, 9921, 1600, 180, false},
        // A wide brick on a tall page: a large margin below.
        {"large margin", 4000, 1000, 9921, 14031, 1600, 180, true},
        // A margin below a little short of the label's band: 9921 - 9500 = 421 < 3 x 180.
        {"small margin", 14031, 9500 * 2 - 9921, 14031, 9921, 1600, 180, false},
        {"tiny page", 30, 20, 60, 40, 30, 5, false},
        // A label wider than the page is cut to the page less a label height each side.
        {"long label", 300, 200, 600, 400, 900, 12, false},
    };
    for (const Case& c : cases) {
        const LabelledPage page = PlaceLabelledPage(c.brickWidth, c.brickHeight, c.pageWidth,
                                                    c.pageHeight, c.labelWidth, c.labelHeight);
        const PrintRect& picture = page.Picture;
        const PrintRect& label = page.Label;
        ASSERT_GT(label.Width(), 0) << c.name;
        EXPECT_TRUE(Inside(picture, c.pageWidth, c.pageHeight)) << c.name;
        EXPECT_TRUE(Inside(label, c.pageWidth, c.pageHeight)) << c.name;
        EXPECT_FALSE(Overlap(label, picture)) << c.name;
        EXPECT_EQ(label.Height(), c.labelHeight) << c.name;
        // The label is as wide as its text, but never wider than the page less one label height at
        // each side: the long label's 900 becomes 600 - 24 = 576.
        EXPECT_EQ(label.Width(), std::min(c.labelWidth, c.pageWidth - 2 * c.labelHeight)) << c.name;
        // Clear of the picture and of the page's edges by a label height, centred across.
        EXPECT_GE(label.Top - picture.Bottom, c.labelHeight) << c.name;
        EXPECT_LE(label.Bottom, c.pageHeight - c.labelHeight) << c.name;
        EXPECT_GE(label.Left, c.labelHeight) << c.name;
        EXPECT_LE(std::abs(label.Left + label.Right - c.pageWidth), 1) << c.name;
        // The brick keeps its proportions (to a pixel) and is as large as the band allows.
        EXPECT_NEAR(static_cast<double>(picture.Width()) * c.brickHeight / c.brickWidth,
                    picture.Height(), 1.0)
            << c.name;
        const PrintRect whole = PlaceOnPage(c.brickWidth, c.brickHeight, c.pageWidth, c.pageHeight);
        if (c.pictureKeepsItsPlace) {
            EXPECT_EQ(picture, whole) << c.name;
        } else {
            EXPECT_EQ(picture, PlaceOnPage(c.brickWidth, c.brickHeight, c.pageWidth,
                                           c.pageHeight - 3 * c.labelHeight))
                << c.name;
            // A refit is only right when the plain fit leaves less than three label heights below
            // the picture. In "small margin" that is 421, less than 540.
            EXPECT_LT(c.pageHeight - whole.Bottom, 3 * c.labelHeight) << c.name;
        }
    }
}

TEST(PrintLabelTest, NoLabelWhereThereIsNoRoomForOne) {
    struct Case {
        const char* name;
        int pageWidth, pageHeight, labelWidth, labelHeight;
    };
    // With no text width or no height there is nothing to place. A 30-high page holds 3 x 10 and
    // leaves nothing for the picture, and a 20-wide page less 2 x 10 leaves no label width.
    const Case cases[] = {{"empty text", 600, 400, 0, 12},
                          {"no height", 600, 400, 50, 0},
                          {"band as high as the page", 600, 30, 50, 10},
                          {"page narrower than the label's insets", 20, 400, 50, 10}};
    for (const Case& c : cases) {
        const LabelledPage page =
            PlaceLabelledPage(300, 200, c.pageWidth, c.pageHeight, c.labelWidth, c.labelHeight);
        EXPECT_EQ(page.Label, PrintRect{}) << c.name;
        // With no label, the picture is placed exactly as PlaceOnPage places it on the whole page.
        EXPECT_EQ(page.Picture, PlaceOnPage(300, 200, c.pageWidth, c.pageHeight)) << c.name;
    }
}

TEST(PrintLabelTest, TheLabelNamesRowAndColumnInTheCurrentLanguage) {
    // The label is built from the loaded message texts, so the default English texts are loaded
    // first.
    LoadDefaultEnglish();
    EXPECT_EQ(PosterPageLabel(2, 3), "Row 2, column 3");
    EXPECT_EQ(PosterPageLabel(20, 1), "Row 20, column 1");
    Texts().MessageTexts[static_cast<int>(Message::PosterPageRow)] = "Zeile";
    Texts().MessageTexts[static_cast<int>(Message::PosterPageColumn)] = "Spalte";
    EXPECT_EQ(PosterPageLabel(1, 20), "Zeile 1, Spalte 20");
    // The shared texts are cleared so that the replaced words do not reach later tests.
    Texts() = {};
}

// ---- Page outline -----------------------------------------------------------------------------

TEST(PrintOutlineTest, PortraitLayerFrameAndMarks) {
    const OutlineDrawing d = PortraitOutline(MetricsFor(3000), 2, 2);
    // The drawing is the size of the outline view, and the frame sits inside its 5-pixel margin.
    // Marks extend the page divisions out into the margin.
    EXPECT_EQ(d.Width, 464);
    EXPECT_EQ(d.Height, 465);
    EXPECT_EQ(d.Frame, (PrintRect{63, 5, 401, 460}));
    // Across: 58 + round(348 / 2); down: 5 + round(455 / 2), 227.5 to the even 228.
    const std::vector<MarkLine> marks{
        {232, 0, 232, 5}, {232, 460, 232, 465}, {58, 233, 63, 233}, {401, 233, 406, 233}};
    EXPECT_EQ(d.Marks, marks);
}

TEST(PrintOutlineTest, LandscapeLayerFrameAndMarks) {
    const OutlineDrawing d = LandscapeOutline(MetricsFor(3000), 2, 2);
    EXPECT_EQ(d.Frame, (PrintRect{5, 63, 459, 402}));
    // Across: 5 + round(454 / 2); down: 58 + round(349 / 2), 174.5 to the even 174.
    const std::vector<MarkLine> marks{
        {232, 58, 232, 63}, {232, 402, 232, 407}, {0, 232, 5, 232}, {459, 232, 464, 232}};
    EXPECT_EQ(d.Marks, marks);
}

TEST(PrintOutlineTest, OnePageHasNoMarksAndThreeHaveTwoPairs) {
    const PreviewMetrics m = MetricsFor(3000);
    // A single page has no division to mark. Three pages across have two dividing lines, each
    // marked at both ends, which makes four marks.
    EXPECT_TRUE(PortraitOutline(m, 1, 1).Marks.empty());
    EXPECT_TRUE(LandscapeOutline(m, 1, 1).Marks.empty());
    EXPECT_EQ(PortraitOutline(m, 3, 1).Marks.size(), 4u);
    EXPECT_EQ(LandscapeOutline(m, 1, 3).Marks.size(), 4u);
}

TEST(PrintOutlineTest, PaintedLayerShowsFrameAndMarksInTheLineColour) {
    // Colours are given as 0xRRGGBB and end up in blue, green, red, alpha byte order, so the line
    // colour 0x102030 shows as 0x30, 0x20, 0x10 with alpha 255.
    const Picture layer = PaintOutline(PortraitOutline(MetricsFor(3000), 2, 2), 0xF0E0D0, 0x102030);
    ASSERT_EQ(layer.Format(), PixelFormat::Bgra32);
    ASSERT_EQ(layer.Width(), 464);
    ASSERT_EQ(layer.Height(), 465);
    const auto isLine = [&](int x, int y) {
        const uint8_t* p = layer.Pixel(x, y);
        return p[0] == 0x30 && p[1] == 0x20 && p[2] == 0x10 && p[3] == 255;
    };
    const auto isBackground = [&](int x, int y) {
        const uint8_t* p = layer.Pixel(x, y);
        return p[0] == 0xD0 && p[1] == 0xE0 && p[2] == 0xF0 && p[3] == 255;
    };
    // The frame's right and bottom edges are exclusive, so its line lies on column 400 and row
    // 459, and column 401 and row 460 are background.
    for (auto [x, y] : {std::pair{63, 5},
                        {400, 5},
                        {63, 459},
                        {400, 459},
                        {232, 0},
                        {232, 5},
                        {232, 464},
                        {58, 233},
                        {406, 233}})
        EXPECT_TRUE(isLine(x, y)) << x << "," << y;
    // Just outside the marks, column 57 on the left and 407 on the right, and the pixels just
    // inside the frame must stay background.
    for (auto [x, y] : {std::pair{401, 5},
                        {63, 460},
                        {64, 6},
                        {232, 6},
                        {57, 233},
                        {407, 233},
                        {0, 0},
                        {463, 464}})
        EXPECT_TRUE(isBackground(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace tz
