/*
 * Tests the colour-match analysis, which puts the source's colours and the library's colours as
 * dots on two plots and turns their overlap into a percentage. The hue method places each colour
 * by hue, brightness layer and saturation on a 360-column plot and counts the dots in a
 * HueHistogram, which CompareHueHistograms compares. The YCbCr method draws dots on a gridded
 * background, which CompareYUV32 samples. MakeMatchResult turns the counts into texts.
 * CharacterizeLibrary runs only the method chosen in the preferences, redraws only the sides it is
 * asked to, and clears MatchRunning and MatchStale when it finishes, fails or refuses a call made
 * while it runs.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/FrontEnd.h"
#include "base/Raster.h"
#include "lang/DefaultEnglish.h"
#include "match/ColourMatch.h"
#include "match/HuePlot.h"
#include "match/MatchResult.h"
#include "match/YuvPlot.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};
// 360 x 178 / 358 comes to 178.99, so the design height is 179.
constexpr int kDesignHueHeight = 179;  // 360 x 178 / 358
// With this size the YCbCr plot's centre is (179, 119), where white and black land.
constexpr PlotSize kDesignYuvPlot{358, 238};

// A 24-bit picture whose pixels, row by row, take the given colours.
Picture PictureOf(int width, int height, std::initializer_list<Colour> colours) {
    // Colours are used row by row, so {a, b, c, d} on 2 x 2 gives a b on row 0 and c d on row 1.
    // The list must hold at least width x height colours, because the iterator is not checked.
    Picture picture(width, height);
    auto colour = colours.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixelColour(picture, x, y, *colour++);
    return picture;
}

Picture Uniform(int width, int height, Colour colour) {
    Picture picture(width, height);
    // Fill takes the channels in byte order, blue first, so the colour's fields are passed in
    // reverse.
    picture.Fill(colour.Blue, colour.Green, colour.Red);
    return picture;
}

// ---- Hue method ----------------------------------------------------------------------------

TEST(HueMatch, PlotHeightFollowsTheImageControl) {
    // The expected heights match the control's height scaled to a width of 360: 178 x 360 / 358
    // and 356 x 360 / 716 both give 178.99, which becomes 179, and 240 x 360 / 360 stays 240.
    EXPECT_EQ(HuePlotHeight(PlotSize{358, 178}), kDesignHueHeight);
    EXPECT_EQ(HuePlotHeight(PlotSize{716, 356}), kDesignHueHeight);
    EXPECT_EQ(HuePlotHeight(PlotSize{360, 240}), 240);
}

TEST(HueMatch, HueSaturationAndValueInSinglePrecision) {
    const struct {
        Colour colour;
        float hue, saturation, value;
    } cases[] = {
        {kRed, 0, 1, 1},
        {kWhite, 0, 0, 1},  // grey: no hue, read as 0
        {kBlack, 0, 0, 0},
        {{128, 128, 128}, 0, 0, 128.0f / 255.0f},
        {{200, 200, 100}, 60, 0.5f, 200.0f / 255.0f},
        {{200, 100, 200}, 300, 0.5f, 200.0f / 255.0f},
        {{0, 255, 0}, 120, 1, 1},
        {{0, 0, 255}, 240, 1, 1},
        {{255, 0, 1}, 359.764709f, 1, 1},  // (0 - 1) x 60 / 255 + 360
        {{102, 102, 102}, 0, 0, 0.4f},     // exactly 0.4
    };
    for (const auto& c : cases) {
        const Hsv hsv = RgbToHsv(c.colour);
        const std::string name = std::to_string(c.colour.Red) + "," +
                                 std::to_string(c.colour.Green) + "," +
                                 std::to_string(c.colour.Blue);
        // Hue and saturation may differ by a few ulps, but Value is checked with EXPECT_EQ, so 128
        // / 255 and 102 / 255 must come out as exactly the same floats as the expected
        // expressions.
        EXPECT_FLOAT_EQ(hsv.Hue, c.hue) << name;
        EXPECT_FLOAT_EQ(hsv.Saturation, c.saturation) << name;
        EXPECT_EQ(hsv.Value, c.value) << name;
    }
}

TEST(HueMatch, DotPositionsByHueLayerAndSaturation) {
    const struct {
        Colour colour;
        PlotPoint expected;
    } cases[] = {
        {kRed, {0, 26}},
        {kWhite, {0, 60}},
        {kBlack, {0, 179}},
        {{128, 128, 128}, {0, 119}},
        // Layer borders by the largest channel: 179 light, 178..102 middle, 101 dark.
        {{179, 179, 179}, {0, 60}},
        {{178, 178, 178}, {0, 119}},
        {{102, 102, 102}, {0, 119}},
        {{101, 101, 101}, {0, 179}},
        {{179, 0, 0}, {0, 26}},
        {{102, 0, 0}, {0, 86}},
        {{101, 0, 0}, {0, 146}},
        {{200, 200, 100}, {60, 43}},
        {{200, 100, 200}, {300, 43}},
        {{255, 0, 1}, {360, 26}},  // hue 359.76 rounds to the column just outside the plot
    };
    for (const auto& c : cases) {
        // At height 179, grey dots sit on rows 60, 119 and 179 for the light, middle and dark
        // layers, and full saturation lifts a dot by 34 or 33 rows. {200, 200, 100} has saturation
        // 0.5 in the light layer, so it lands on row 43, halfway between 60 and 26.
        const PlotPoint p = HuePlotPosition(c.colour, kDesignHueHeight);
        EXPECT_EQ(p.X, c.expected.X) << int{c.colour.Red} << "," << int{c.colour.Green};
        EXPECT_EQ(p.Y, c.expected.Y) << int{c.colour.Red} << "," << int{c.colour.Green};
    }
}

// The counted cells that hold a mark, as a box; {0, -1, 0, -1} when there are none.
struct MarkBox {
    // The defaults make an empty box, so "no marks" compares equal to MarkBox{}.
    int firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;
    friend bool operator==(const MarkBox&, const MarkBox&) = default;
};

MarkBox MarkedCells(const HueHistogram& histogram) {
    // The minimums start at the largest index and the maximums at -1, so the first marked cell
    // sets all four bounds.
    MarkBox box{HueHistogram::kColumns, -1, HueHistogram::kRows, -1};
    for (int j = 0; j < HueHistogram::kColumns; ++j) {
        for (int k = 0; k < HueHistogram::kRows; ++k) {
            const int count = histogram.Count(j, k);
            if (count == 0) continue;
            // One pixel must mark each cell of its dot only once.
            EXPECT_EQ(count, 1) << j << "," << k;
            box = {std::min(box.firstColumn, j), std::max(box.lastColumn, j),
                   std::min(box.firstRow, k), std::max(box.lastRow, k)};
        }
    }
    // The lastColumn is still -1 when no cell was counted, and then the start values are swapped
    // for the empty box.
    return box.lastColumn < 0 ? MarkBox{} : box;
}

TEST(HueMatch, HistogramMarksOnlyTheCountedCells) {
    const struct {
        Colour colour;
        MarkBox marks;
    } cases[] = {
        {kRed, {1, 3, 23, 29}},
        {kWhite, {1, 3, 57, 63}},
        {kBlack, {}},  // the dark layer lies below row 122
        {{128, 128, 128}, {1, 3, 116, 122}},
        {{200, 200, 100}, {57, 63, 40, 46}},
        {{255, 0, 1}, {357, 360, 23, 29}},
    };
    for (const auto& c : cases) {
        Picture plot;
        HueHistogram histogram;
        // A one-pixel picture makes one 7 x 7 mark around the dot. Red at (0, 26) keeps columns
        // 1..3 and rows 23..29, because column 0 and columns below it are dropped. Black on row
        // 179 would cover rows 176..182, which all lie beyond row 122, so it leaves no mark.
        DrawHuePlot(Uniform(1, 1, c.colour), kDesignHueHeight, plot, histogram);
        EXPECT_EQ(MarkedCells(histogram), c.marks)
            << int{c.colour.Red} << "," << int{c.colour.Blue};
    }
}

TEST(HueMatch, PlotIsCreamInABlackFrameWithSevenPixelDots) {
    Picture plot;
    HueHistogram histogram;
    DrawHuePlot(PictureOf(2, 1, {kRed, {200, 200, 100}}), kDesignHueHeight, plot, histogram);
    ASSERT_EQ(plot.Width(), 360);
    ASSERT_EQ(plot.Height(), kDesignHueHeight);
    EXPECT_EQ(plot.Format(), PixelFormat::Bgr24);
    // The frame is column 359 and rows 0 and 178, and the dots are drawn over it.
    EXPECT_EQ(PixelColour(plot, 359, 100), kBlack);
    EXPECT_EQ(PixelColour(plot, 200, 0), kBlack);
    EXPECT_EQ(PixelColour(plot, 200, 178), kBlack);
    EXPECT_EQ(PixelColour(plot, 200, 100), kHuePlotCream);
    // Red at (0, 26): half a dot, over the frame.
    EXPECT_EQ(PixelColour(plot, 0, 26), kRed);
    EXPECT_EQ(PixelColour(plot, 3, 26), kRed);
    EXPECT_EQ(PixelColour(plot, 4, 26), kHuePlotCream);
    // The red dot reaches from row 23 to row 29, 26 ± 3. Row 23 is coloured only at the dot's
    // middle column 0, so (1, 22) lies outside it.
    EXPECT_EQ(PixelColour(plot, 0, 23), kRed);
    EXPECT_EQ(PixelColour(plot, 1, 22), kHuePlotCream);
    // The yellowish dot at (60, 43): 7 wide, corners left out.
    const Colour yellowish{200, 200, 100};
    EXPECT_EQ(PixelColour(plot, 57, 43), yellowish);
    EXPECT_EQ(PixelColour(plot, 63, 43), yellowish);
    EXPECT_EQ(PixelColour(plot, 56, 43), kHuePlotCream);
    // (57, 40) is the top-left corner of the yellowish dot's 7 x 7 square and stays cream, while
    // (60, 40), the middle of that top row, is coloured.
    EXPECT_EQ(PixelColour(plot, 57, 40), kHuePlotCream);
    EXPECT_EQ(PixelColour(plot, 60, 40), yellowish);
}

TEST(HueMatch, MatchedGainsCoveredCountsAndLosesOnePerUncoveredCell) {
    HueHistogram source, library;
    source.AddMarks({10, 10});   // 49 cells
    source.AddMarks({10, 10});   // each now 2
    library.AddMarks({13, 10});  // covers columns 10..13 of the source's 7..13
    // Total is the sum of the source's counts, 49 x 2. The library mark at column 13 covers
    // columns 10..16, so 4 x 7 source cells gain 2 each (56), and the 3 x 7 uncovered cells lose 1
    // each (21), leaving 35.
    const MatchFigures figures = CompareHueHistograms(source, library);
    EXPECT_EQ(figures.Total, 98);
    EXPECT_EQ(figures.Matched, 4 * 7 * 2 - 3 * 7);
    // Marks outside columns 1..360 and rows 1..122 are dropped.
    HueHistogram edge;
    edge.AddMarks({0, 125});
    // A mark at (0, 125) covers columns -3..3 and rows 122..128. Only columns 1..3 on row 122 are
    // kept, which gives 3 cells.
    EXPECT_EQ(CompareHueHistograms(edge, edge).Total, 3);
}

// ---- Results ----------------------------------------------------------------------------

class MatchTexts : public ::testing::Test {
  protected:
    // The expected strings are the built-in English texts.
    void SetUp() override { LoadDefaultEnglish(); }
};

TEST_F(MatchTexts, PercentageTextsAndTheLowMatchWarning) {
    const struct {
        MatchFigures figures;
        const char* pageText;
        const char* mainText;
        bool low;
    } cases[] = {
        {{65, 100}, "Library color match 65%", "Color match 65%", false},   // exactly 65 %
        {{649, 1000}, "Library color match 65%", "Color match 65%", true},  // 64.9 %
        {{13, 20}, "Library color match 65%", "Color match 65%", false},
        {{100, 100}, "Library color match 100%", "Color match 100%", false},
        {{1, 200}, "Library color match  0%", "Color match  0%", true},
        {{-21, 21}, "Library color match -100%", "Color match -100%", true},
        {{5, 8}, "Library color match 62%", "Color match 62%", true},  // 62.5 to even
    };
    for (const auto& c : cases) {
        // LowMatch depends on the exact ratio, not the shown number: 649 / 1000 displays as 65%
        // but is low, and 65 / 100 is not. Halves round to even, so 5 / 8 (62.5) shows 62 and 1 /
        // 200 (0.5) shows 0, padded with a space to two places.
        const MatchResult result = MakeMatchResult(c.figures);
        EXPECT_TRUE(result.HasFigure);
        EXPECT_EQ(result.PageText, c.pageText) << c.figures.Matched << "/" << c.figures.Total;
        EXPECT_EQ(result.MainText, c.mainText) << c.figures.Matched << "/" << c.figures.Total;
        EXPECT_EQ(result.LowMatch, c.low) << c.figures.Matched << "/" << c.figures.Total;
    }
}

TEST_F(MatchTexts, NoMarksGiveTheNeutralTextAndNoWarning) {
    // A Total of zero means nothing was marked, so there is no percentage to show.
    const MatchResult result = MakeMatchResult(MatchFigures{});
    EXPECT_FALSE(result.HasFigure);
    EXPECT_FALSE(result.LowMatch);
    EXPECT_EQ(result.PageText, "Library color match:");
    EXPECT_EQ(result.MainText, "Color match");
}

// ---- YCbCr method -------------------------------------------------------------------------

TEST(YuvMatch, ConversionUsesTheJpegCoefficientsWithoutOffset) {
    const struct {
        Colour colour;
        float y, cb, cr;
    } cases[] = {
        {kRed, 0.299f, -0.168736f, 0.5f},
        {kWhite, 1, 0, 0},
        {kBlack, 0, 0, 0},
        {kBlue, 0.114f, 0.5f, -0.081312f},
    };
    for (const auto& c : cases) {
        // The coefficients are the JPEG ones, Y = 0.299 R + 0.587 G + 0.114 B, applied to channels
        // scaled to 0..1. No 0.5 offset is added to Cb and Cr, so grey gives 0 for both.
        const YCbCr ycc = RGB2YCbCr32(c.colour);
        EXPECT_FLOAT_EQ(ycc.Y, c.y);
        EXPECT_NEAR(ycc.Cb, c.cb, 1e-7);
        EXPECT_NEAR(ycc.Cr, c.cr, 1e-7);
    }
}

TEST(YuvMatch, DotPositions) {
    const struct {
        Colour colour;
        PlotSize plot;
        PlotPoint expected;
    } cases[] = {
        {kWhite, kDesignYuvPlot, {179, 119}},  // the centre
        {kBlack, kDesignYuvPlot, {179, 119}},  // dark colours gather there too
        {kRed, kDesignYuvPlot, {150, 34}},     // 0.379 H + W / 6, 0.141 H below the top
        {kRed, {600, 400}, {252, 56}},
    };
    for (const auto& c : cases) {
        // Red on 600 x 400 gives 0.379 x 400 + 100 = 251.6, which rounds to 252, and 0.141 x 400 =
        // 56.4, which rounds to 56.
        EXPECT_EQ(YuvPlotPosition(c.colour, c.plot), c.expected)
            << int{c.colour.Red} << " on " << c.plot.Width;
    }
}

TEST(YuvMatch, SourceSampleSizeFollowsTheQuadraticRule) {
    const struct {
        int columns, rows;
        PlotSize expected;
    } cases[] = {
        {50, 50, {22, 22}},   {100, 75, {35, 26}},                         // 26.25
        {200, 100, {58, 29}}, {630, 630, {102, 102}}, {50, 40, {22, 18}},  // 17.6
        {0, 0, {0, 0}},                                                    // no picture: no sample
        {2000, 1000, {1, 1}},  // the quadratic is negative here; one pixel at least
    };
    for (const auto& c : cases) {
        // The height follows the width in the proportion of rows to columns: 35 x 75 / 100 = 26.25
        // gives 26, and 22 x 40 / 50 = 17.6 gives 18.
        const PlotSize size = YuvSourceSampleSize(c.columns, c.rows);
        EXPECT_EQ(size.Width, c.expected.Width) << c.columns;
        EXPECT_EQ(size.Height, c.expected.Height) << c.columns;
    }
}

TEST(YuvMatch, BackgroundHasOutlineFillAndGridLines) {
    Picture plot(358, 238, PixelFormat::Bgra32);
    PrepareYUV32(plot);
    const Colour outline = kYuvPlotOutline, fill = kYuvPlotFill, grid = kYuvPlotGrid;
    const struct {
        int x, y;
        Colour expected;
    } cases[] = {
        {0, 0, outline}, {357, 237, outline}, {0, 100, outline}, {1, 1, fill},   {100, 100, fill},
        {60, 1, grid},   {119, 1, grid},      {179, 1, grid},    {239, 1, grid}, {298, 1, grid},
        {1, 60, grid},   {1, 119, grid},      {1, 178, grid},    {0, 60, grid},  {60, 0, grid},
        {61, 1, fill},   {1, 177, fill},      {357, 60, grid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelColour(plot, c.x, c.y), c.expected) << c.x << "," << c.y;
    // Only the fill and the grid count as empty plot. The outline does not, so sampled outline
    // pixels count as marks.
    EXPECT_TRUE(IsYuvBackground(fill));
    EXPECT_TRUE(IsYuvBackground(grid));
    EXPECT_FALSE(IsYuvBackground(outline));
    EXPECT_FALSE(IsYuvBackground(kBlack));
}

TEST(YuvMatch, ComparisonIncludesTheColumnAndRowJustOutside) {
    Picture small(4, 4, PixelFormat::Bgra32);
    small.Fill(240, 240, 240);
    // Positions x, y in {0, 2, 4}: only those with x = 4 or y = 4 lie outside and count.
    MatchFigures figures = CompareYUV32(small, small);
    EXPECT_EQ(figures.Total, 5);
    EXPECT_EQ(figures.Matched, 5);

    // Two bare backgrounds of 358 x 238: 180 x 120 positions. Not background are the 299
    // outside, the 117 of the left outline and the 176 of the top outline not crossed by an
    // even grid line.
    Picture plot(358, 238, PixelFormat::Bgra32);
    PrepareYUV32(plot);
    figures = CompareYUV32(plot, plot);
    // Column 0 holds 119 even rows, and rows 60 and 178 carry grid lines, which leaves 117. Row 0
    // holds 179 even columns, and without column 0 (already counted) and the grid columns 60 and
    // 298 that leaves 176. The right and bottom outlines, at 357 and 237, are odd and never
    // sampled.
    EXPECT_EQ(figures.Total, 299 + 117 + 176);
    EXPECT_EQ(figures.Matched, figures.Total);

    // A red dot on the source only: its sampled positions count as source only.
    Picture withDot = plot.Clone();
    FillEllipse(withDot, 100 - 4, 100 - 4, 100 + 4, 100 + 4, kRed);
    // The dot's positions are marked on the source but fill on the library, so they add to Total
    // but not to Matched.
    figures = CompareYUV32(withDot, plot);
    EXPECT_EQ(figures.Total, 299 + 117 + 176 + 21);  // 5 x 5 even positions, 4 corners out
    EXPECT_EQ(figures.Matched, 299 + 117 + 176);
    // A library plot that was never drawn reads black everywhere: all covered.
    figures = CompareYUV32(withDot, Picture(0, 0, PixelFormat::Bgra32));
    EXPECT_EQ(figures.Matched, figures.Total);
}

TEST(YuvMatch, LibraryPlotHasOneDotPerTile) {
    Workspace ws;
    ws.TileColourMap = PictureOf(2, 1, {kWhite, kRed});
    Picture plot;
    // The return value is the number of dots, one for each pixel of the tile colour map.
    EXPECT_EQ(CreateLibraryYUV32(ws, kDesignYuvPlot, plot), 2);
    ASSERT_EQ(plot.Width(), 358);
    ASSERT_EQ(plot.Height(), 238);
    EXPECT_EQ(plot.Format(), PixelFormat::Bgra32);
    EXPECT_EQ(PixelColour(plot, 179, 119), kWhite);
    // The dots have a radius of 4: white reaches from 179 to 183, and red from row 34 up to row
    // 30.
    EXPECT_EQ(PixelColour(plot, 183, 118), kWhite);
    EXPECT_EQ(PixelColour(plot, 184, 118), kYuvPlotFill);
    EXPECT_EQ(PixelColour(plot, 150, 34), kRed);
    EXPECT_EQ(PixelColour(plot, 150, 30), kRed);
    EXPECT_EQ(PixelColour(plot, 150, 29), kYuvPlotFill);
    // The dot is written fully opaque in the alpha byte of the Bgra32 plot.
    EXPECT_EQ(plot.Pixel(150, 34)[3], 255);
}

TEST(YuvMatch, SourcePlotSamplesTheSourcePicture) {
    Workspace ws;
    ws.SourcePicture = Uniform(40, 30, kRed);
    ws.GridColumns = 50;
    ws.GridRows = 40;
    Picture plot;
    // A 50 x 40 grid gives a 22 x 18 sample, so 396 dots are drawn, all red, and all fall on one
    // spot.
    EXPECT_EQ(CreateSourceYUV32(ws, kDesignYuvPlot, plot), 22 * 18);
    EXPECT_EQ(PixelColour(plot, 150, 34), kRed);
    EXPECT_EQ(PixelColour(plot, 175, 118), kYuvPlotFill);  // nothing at the centre
    // No picture, no grid: the background alone.
    Workspace empty;
    EXPECT_EQ(CreateSourceYUV32(empty, kDesignYuvPlot, plot), 0);
    // The plot is redrawn as bare background, so the earlier red dot is gone.
    EXPECT_EQ(PixelColour(plot, 150, 34), kYuvPlotFill);
}

// ---- The analysis -----------------------------------------------------------------------

class ColourMatchAnalysis : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadDefaultEnglish();
        // Source and library with the same colours: the grid picture, the source picture it
        // comes from and the tiles' average colours.
        const auto colours = {kRed, Colour{30, 160, 90}, Colour{250, 240, 20}, kWhite};
        ws.SourcePicture = PictureOf(2, 2, colours);
        ws.GridPicture = PictureOf(2, 2, colours);
        ws.TileColourMap = PictureOf(2, 2, colours);
        ws.GridColumns = 2;
        ws.GridRows = 2;
        // Each run clears MatchStale, so tests that run again set it back first.
        ws.MatchStale = true;
    }
    Workspace ws;
    ColourMatchState match;
};

TEST_F(ColourMatchAnalysis, IdenticalColoursMatchFullyWithBothMethods) {
    for (bool rgb : {true, false}) {
        ws.Prefs.UseRGBPlots = rgb;
        ws.MatchStale = true;
        ASSERT_TRUE(CharacterizeLibrary(ws, match, true, true).ok());
        const MatchResult& result = rgb ? match.HueResult : match.AltResult;
        EXPECT_TRUE(result.HasFigure) << rgb;
        EXPECT_EQ(result.Percentage, 100) << rgb;
        EXPECT_EQ(result.PageText, "Library color match 100%") << rgb;
        EXPECT_FALSE(result.LowMatch) << rgb;
        EXPECT_EQ(match.MainText, "Color match 100%") << rgb;
        EXPECT_FALSE(ws.MatchRunning);
        EXPECT_FALSE(ws.MatchStale);
    }
    EXPECT_EQ(match.SourceHuePlot.Width(), 360);
    EXPECT_EQ(match.LibraryHuePlot.Height(), kDesignHueHeight);
    EXPECT_EQ(match.SourceYuvPlot.Width(), 358);
    EXPECT_EQ(match.LibraryYuvPlot.Height(), 238);
    EXPECT_EQ(match.SourceYuvDots, 8 * 8);  // the sample for 2 columns is 8 x 8
}

TEST_F(ColourMatchAnalysis, OnlyThePreferredMethodRuns) {
    ws.Prefs.UseRGBPlots = true;
    ASSERT_TRUE(CharacterizeLibrary(ws, match, true, true).ok());
    EXPECT_TRUE(match.HueResult.HasFigure);
    // The YCbCr side of the state is left as constructed.
    EXPECT_TRUE(match.AltResult.PageText.empty());
    EXPECT_TRUE(match.SourceYuvPlot.Empty());
}

TEST_F(ColourMatchAnalysis, TheSideNotRedrawnIsComparedAsKept) {
    ws.Prefs.UseRGBPlots = true;
    ws.GridPicture = Uniform(1, 1, kRed);
    ws.TileColourMap = Uniform(1, 1, kRed);
    // The third argument makes the source side be redrawn and the fourth the library side. The hue
    // source comes from GridPicture.
    ASSERT_TRUE(CharacterizeLibrary(ws, match, true, true).ok());
    EXPECT_EQ(match.HueResult.Percentage, 100);

    // A blue library against the kept red source: the 21 source cells lose one each.
    ws.TileColourMap = Uniform(1, 1, kBlue);
    ws.GridPicture = Uniform(1, 1, kBlue);  // not redrawn, so not looked at
    ASSERT_TRUE(CharacterizeLibrary(ws, match, false, true).ok());
    // The kept red source marks 3 x 7 = 21 cells. The blue library's dot at column 240 covers none
    // of them, so Matched is -21 of 21.
    EXPECT_EQ(match.HueResult.Percentage, -100);
    EXPECT_EQ(match.HueResult.PageText, "Library color match -100%");
    EXPECT_TRUE(match.HueResult.LowMatch);
    EXPECT_EQ(PixelColour(match.SourceHuePlot, 0, 26), kRed);
    EXPECT_EQ(PixelColour(match.LibraryHuePlot, 240, 26), kBlue);

    // The same with the YCbCr plots: a red source against a kept blue library.
    ws.Prefs.UseRGBPlots = false;
    ws.SourcePicture = Uniform(4, 4, kBlue);
    ASSERT_TRUE(CharacterizeLibrary(ws, match, true, true).ok());
    EXPECT_EQ(match.AltResult.Percentage, 100);
    ws.SourcePicture = Uniform(4, 4, kRed);
    ws.TileColourMap = Uniform(1, 1, kRed);  // not redrawn
    ASSERT_TRUE(CharacterizeLibrary(ws, match, true, false).ok());
    // The red source's dots miss the kept blue library plot, while the sampled outline and outside
    // positions still match, so the figure lies strictly between 0 and 100.
    EXPECT_LT(match.AltResult.Percentage, 100);
    EXPECT_GT(match.AltResult.Percentage, 0);
    EXPECT_EQ(PixelColour(match.LibraryYuvPlot, 150, 34), kYuvPlotFill);
}

TEST_F(ColourMatchAnalysis, WithoutASourceThereIsNoFigure) {
    ws.GridPicture.Clear();
    ws.SourcePicture.Clear();
    ws.GridColumns = ws.GridRows = 0;
    for (bool rgb : {true, false}) {
        ws.Prefs.UseRGBPlots = rgb;
        ASSERT_TRUE(CharacterizeLibrary(ws, match, true, true).ok());
        const MatchResult& result = rgb ? match.HueResult : match.AltResult;
        EXPECT_FALSE(result.HasFigure) << rgb;
        EXPECT_FALSE(result.LowMatch) << rgb;
        EXPECT_EQ(result.PageText, "Library color match:") << rgb;
        EXPECT_EQ(match.MainText, "Color match") << rgb;
    }
    // Library only, before any source was drawn: no figure either.
    ColourMatchState fresh;
    for (bool rgb : {true, false}) {
        ws.Prefs.UseRGBPlots = rgb;
        // Only the library is redrawn, and no source plot exists in a new state, so there is
        // nothing to compare.
        ASSERT_TRUE(CharacterizeLibrary(ws, fresh, false, true).ok());
        EXPECT_FALSE((rgb ? fresh.HueResult : fresh.AltResult).HasFigure) << rgb;
    }
}

// Runs another analysis while the first one lets messages run.
class ReenteringFrontEnd : public FrontEnd {
  public:
    ReenteringFrontEnd(Workspace& ws, ColourMatchState& match) : ws_(ws), match_(match) {}
    // Runs a second analysis in the middle of the first and records what that inner call saw and
    // left behind.
    void PumpMessages() override {
        ++pumps;
        runningDuringPump = ws_.MatchRunning;
        innerStatus = CharacterizeLibrary(ws_, match_, true, true);
        flagsAfterInner = ws_.MatchRunning || ws_.MatchStale;
        resultAfterInner = match_.HueResult.PageText;
    }
    int pumps = 0;
    bool runningDuringPump = false;
    bool flagsAfterInner = true;
    // These start values show whether PumpMessages was called at all.
    Status innerStatus = Status::Error(ErrorKind::InvalidArgument, "not run");
    std::string resultAfterInner = "not run";

  private:
    // The workspace and the state are held by reference, so both must outlive this front end.
    Workspace& ws_;
    ColourMatchState& match_;
};

TEST_F(ColourMatchAnalysis, HueRequestWhileRunningIsDroppedAndClearsTheFlags) {
    ws.Prefs.UseRGBPlots = true;
    ReenteringFrontEnd frontEnd(ws, match);
    ws.Front = &frontEnd;
    const Status status = CharacterizeLibrary(ws, match, true, true);
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(frontEnd.pumps, 1);
    EXPECT_TRUE(frontEnd.runningDuringPump);
    EXPECT_TRUE(frontEnd.innerStatus.ok());
    EXPECT_FALSE(frontEnd.flagsAfterInner);
    // The inner call saw an empty page text, so the outer run had not yet set its result when it
    // let messages run.
    EXPECT_EQ(frontEnd.resultAfterInner, "");  // the inner request did nothing
    EXPECT_EQ(match.HueResult.PageText, "Library color match 100%");  // the first one completed
    EXPECT_FALSE(ws.MatchRunning);
}

TEST_F(ColourMatchAnalysis, YuvRequestWhileRunningIsDroppedAndLetsNoMessagesRun) {
    ReenteringFrontEnd frontEnd(ws, match);
    ws.Front = &frontEnd;
    ws.MatchRunning = true;
    EXPECT_TRUE(CharacterizeLibraryAlt(ws, match, true, true).ok());
    // Unlike the hue path, a refused YCbCr call leaves both flags as they were.
    EXPECT_TRUE(ws.MatchRunning);  // left to the running analysis
    EXPECT_TRUE(ws.MatchStale);
    EXPECT_TRUE(match.AltResult.PageText.empty());
    ws.MatchRunning = false;
    EXPECT_TRUE(CharacterizeLibraryAlt(ws, match, true, true).ok());
    // The YCbCr path did not call PumpMessages in either run.
    EXPECT_EQ(frontEnd.pumps, 0);
    EXPECT_EQ(match.AltResult.PageText, "Library color match 100%");
}

TEST_F(ColourMatchAnalysis, FailureClearsBothFlagsAndKeepsTheResults) {
    for (bool rgb : {true, false}) {
        ws.Prefs.UseRGBPlots = rgb;
        ColourMatchState state;
        (rgb ? state.LibraryHueView : state.LibraryYuvView) = PlotSize{0, 0};
        ws.MatchStale = true;
        const Status status = CharacterizeLibrary(ws, state, true, true);
        EXPECT_EQ(status.kind(), ErrorKind::InvalidArgument) << rgb;
        EXPECT_FALSE(ws.MatchRunning);
        EXPECT_FALSE(ws.MatchStale);
        EXPECT_TRUE(state.MainText.empty());
        EXPECT_TRUE(state.SourceHuePlot.Empty());
        EXPECT_TRUE(state.SourceYuvPlot.Empty());
    }
}

}  // namespace
}  // namespace tz
