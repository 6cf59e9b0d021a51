#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Picture.h"
#include "base/Status.h"
#include "print/CutPages.h"
#include "print/PageLayout.h"
#include "print/PageOutline.h"
#include "print/PreviewLayout.h"
#include "print/PrintOptions.h"

namespace tz {
namespace {

// The window's left panel and page outline view at 96 dots per inch.
constexpr int kPanelWidth = 494;
constexpr int kPanelHeight = 495;
constexpr int kOutlineWidth = 464;
constexpr int kOutlineHeight = 465;

PreviewMetrics MetricsFor(int pictureWidth) {
    return MeasurePreview(kPanelWidth, kPanelHeight, kOutlineWidth, kOutlineHeight, pictureWidth);
}

using Bgr = std::array<uint8_t, 3>;
const Bgr kWhite{255, 255, 255};
const Bgr kRed{0, 0, 200};
const Bgr kGreen{0, 200, 0};
const Bgr kBlue{200, 0, 0};
const Bgr kGrey{90, 90, 90};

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
            const bool right = x >= width / 2;
            const bool lower = y >= height / 2;
            const Bgr c = lower ? (right ? kGrey : kBlue) : (right ? kGreen : kRed);
            uint8_t* p = picture.Pixel(x, y);
            std::copy(c.begin(), c.end(), p);
            if (format == PixelFormat::Bgra32) p[3] = 255;
        }
    }
    return picture;
}

PrintOptions Options(Placement placement, int scalePosition, int across = 1, int down = 1) {
    PrintOptions options;
    options.Position = placement;
    options.ScaleBar = {1, 100, scalePosition};
    options.PagesAcross = across;
    options.PagesDown = down;
    return options;
}

struct CollectedPage {
    Picture Brick;
    PrintedPage Page;
};

// Runs the whole print path as the window does and keeps every page.
std::vector<CollectedPage> PrintPages(const Picture& picture, int pageWidth, int pageHeight,
                                      const PrintOptions& options, float baseScale) {
    PageLayout layout;
    const Status laid = LayoutPages(picture.Width(), picture.Height(), pageWidth, pageHeight,
                                    options, baseScale, layout);
    EXPECT_TRUE(laid) << laid.message();
    std::vector<CollectedPage> pages;
    const Status cut =
        CutPages(picture, layout, [&](const Picture& brick, const PrintedPage& page) {
            pages.push_back({brick.Clone(), page});
            return Status::Ok();
        });
    EXPECT_TRUE(cut) << cut.message();
    return pages;
}

// ---- Preview ----------------------------------------------------------------------------------

TEST(PrintPreviewTest, MetricsAt96DotsPerInch) {
    const PreviewMetrics m = MetricsFor(3000);
    EXPECT_EQ(m.OutlineMargin, 5);
    EXPECT_EQ(m.PreviewMaxWidth, 434);
    EXPECT_EQ(m.PreviewMaxHeight, 435);
    EXPECT_EQ(m.OutlineInsetX, 58);  // 464 x 0.1464 - 10 = 57.95
    EXPECT_EQ(m.OutlineInsetY, 58);  // 465 x 0.1464 - 10 = 58.10
    EXPECT_FLOAT_EQ(m.PreviewBaseScale, 434.0f / 3000.0f);
}

TEST(PrintPreviewTest, BoxFollowsTheOrientation) {
    const PreviewMetrics m = MetricsFor(3000);
    // 434 x round(434 / sqrt 2) = 307, 30 from the left, (495 - 307) div 2 from the top.
    EXPECT_EQ(PreviewBox(m, PageOrientation::Landscape), (PrintRect{30, 94, 464, 401}));
    // round(435 / sqrt 2) = 308 x 435, (494 - 308) div 2 from the left, 30 from the top.
    EXPECT_EQ(PreviewBox(m, PageOrientation::Portrait), (PrintRect{93, 30, 401, 465}));
}

TEST(PrintPreviewTest, PictureRectIsScaledOrFittedAndAligned) {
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
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewPictureRect(c.width, c.height, c.scale, box, c.placement), c.expected)
            << c.width << " x " << c.height << " at " << c.scale;
    }
}

TEST(PrintPreviewTest, PreviewPictureIsTheLinearCopyAtTheBaseScale) {
    Picture flat(300, 200);
    flat.Fill(10, 20, 30);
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
        EXPECT_EQ(options.ScaleBar.Position, c.max) << c.pictureWidth;
    }
}

TEST(PrintScaleTest, PrintScaleAndLabel) {
    struct Case {
        int pictureWidth, position;
        float printScale;
        std::string label;
    };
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
    for (int k = 0; k < 400; ++k) {
        const PrintedPage& page = pages[k].Page;
        EXPECT_EQ(page.Number, k + 1);
        EXPECT_EQ(page.Column, k / 20 + 1);
        EXPECT_EQ(page.Row, k % 20 + 1);
        EXPECT_EQ(page.PageBreakAfter, k < 399) << "page " << k + 1;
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
            const PrintRect r = BrickSource(layout, column, row);
            const PrintRect left = column > 1 ? BrickSource(layout, column - 1, row) : PrintRect{};
            const PrintRect above = row > 1 ? BrickSource(layout, column, row - 1) : PrintRect{};
            EXPECT_EQ(r.Left, left.Right) << column << "," << row;
            EXPECT_EQ(r.Top, above.Bottom) << column << "," << row;
            EXPECT_GT(r.Width(), 0);
            EXPECT_GT(r.Height(), 0);
        }
    }
    EXPECT_EQ(BrickSource(layout, 7, 20).Right, 997);
    EXPECT_EQ(BrickSource(layout, 7, 20).Bottom, 501);
}

TEST(PrintPagesTest, BrickIsCentredAndFittedOnThePage) {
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
    EXPECT_EQ(ColourAt(pages[0].Brick, 0, 0)[0], 0);
    EXPECT_EQ(ColourAt(pages[0].Brick, 1, 0)[0], 10);
    EXPECT_EQ(ColourAt(pages[1].Brick, 0, 0)[0], 20);
    EXPECT_EQ(ColourAt(pages[1].Brick, 1, 0)[0], 40);
}

TEST(PrintCutTest, TheSmallestScaleStillPrintsThePicture) {
    const int width = 8681;
    const float base = MetricsFor(width).PreviewBaseScale;
    PrintOptions options = Options(Placement::Center, 0);
    SetScaleRange(options, base);
    options.ScaleBar.Position = options.ScaleBar.Min;
    Picture picture(width, 100);
    picture.Fill(kGrey[0], kGrey[1], kGrey[2]);
    const std::vector<CollectedPage> pages = PrintPages(picture, width, 100, options, base);
    ASSERT_EQ(pages.size(), 1u);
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
    ASSERT_TRUE(LayoutPages(40, 30, 40, 30, Options(Placement::PageFill, 50, 2, 2), 0.5f, layout));
    int calls = 0;
    const Status status = CutPages(picture, layout, [&](const Picture&, const PrintedPage& page) {
        ++calls;
        return page.Number == 2 ? Status::Error(ErrorKind::Cancelled, "stopped") : Status::Ok();
    });
    EXPECT_EQ(status.kind(), ErrorKind::Cancelled);
    EXPECT_EQ(calls, 2);
}

TEST(PrintCutTest, AnEmptyPictureIsRefused) {
    PageLayout layout;
    ASSERT_TRUE(LayoutPages(40, 30, 40, 30, Options(Placement::PageFill, 50), 0.5f, layout));
    int calls = 0;
    const Status status = CutPages(Picture(), layout, [&](const Picture&, const PrintedPage&) {
        ++calls;
        return Status::Ok();
    });
    EXPECT_EQ(status.kind(), ErrorKind::InvalidArgument);
    EXPECT_EQ(calls, 0);
}

// ---- Page outline -----------------------------------------------------------------------------

TEST(PrintOutlineTest, PortraitLayerFrameAndMarks) {
    const OutlineDrawing d = PortraitOutline(MetricsFor(3000), 2, 2);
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
    EXPECT_TRUE(PortraitOutline(m, 1, 1).Marks.empty());
    EXPECT_TRUE(LandscapeOutline(m, 1, 1).Marks.empty());
    EXPECT_EQ(PortraitOutline(m, 3, 1).Marks.size(), 4u);
    EXPECT_EQ(LandscapeOutline(m, 1, 3).Marks.size(), 4u);
}

TEST(PrintOutlineTest, PaintedLayerShowsFrameAndMarksInTheLineColour) {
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
