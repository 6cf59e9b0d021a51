/*
 * Tests for drawing a picture and its layers into a packed frame, and for the zoom helpers beside
 * it. The Compose helper takes the frame by value, sets its Background to kBackground and keeps
 * only the visible layers. It then draws into a zeroed buffer of Width x Height values, where each
 * frame pixel maps to a picture pixel through Scale and the Origin. Further tests cover reduced
 * copies, which must draw like the full picture at a lower zoom, each form of the byte blend, and
 * the fit rules of the zoom bar.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "viewer/OpaqueBlend.h"
#include "viewer/ViewZoom.h"
#include "viewer/ViewerFrame.h"

namespace tz {
namespace {

// A colour that appears in no test picture, so any frame pixel that falls outside the picture is
// easy to recognise.
constexpr uint32_t kBackground = 0xFF102030;

Picture Checker2x2() {
    // Pixels (B, G, R): (0,0) red, (1,0) green, (0,1) blue, (1,1) white.
    Picture p(2, 2);
    // Each row holds the blue, green and red bytes in that order, the order the picture stores
    // them.
    const uint8_t values[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        // The loop walks the pixels row by row: i = 2 gives x = 0 and y = 1, the blue pixel.
        uint8_t* px = p.Pixel(i % 2, i / 2);
        px[0] = values[i][0], px[1] = values[i][1], px[2] = values[i][2];
    }
    return p;
}

// The rows of out are frame.Width values apart, and the same width is passed as the last argument.
// Hidden layers are removed by VisibleLayers before any drawing, so the composer only sees the
// layers it must draw.
std::vector<uint32_t> Compose(const Picture& base, std::span<const ViewerLayer* const> layers,
                              ViewerFrame frame) {
    std::vector<uint32_t> out(static_cast<size_t>(frame.Width * frame.Height), 0);
    frame.Background = kBackground;
    ComposeViewerFrame(base, VisibleLayers(layers), frame, out.data(), frame.Width);
    return out;
}

TEST(ViewerFrame, OneToOneShowsThePixelsAsRgb) {
    const Picture base = Checker2x2();
    const auto out = Compose(base, {}, {.Scale = 1, .Width = 2, .Height = 2});
    // Bytes (B, G, R) = (0, 0, 255) come out as 0xFFFF0000: opaque alpha in the top byte, then
    // red, green and blue.
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
}

TEST(ViewerFrame, DoubleScaleRepeatsEachPixelTwiceEachWay) {
    const Picture base = Checker2x2();
    const auto out = Compose(base, {}, {.Scale = 2, .Width = 4, .Height = 4});
    const uint32_t r = 0xFFFF0000, g = 0xFF00FF00, b = 0xFF0000FF, w = 0xFFFFFFFF;
    // Frame rows 0 and 1 both read picture row 0, and frame columns 0 and 1 both read picture
    // column 0.
    EXPECT_EQ(out, (std::vector<uint32_t>{r, r, g, g, r, r, g, g, b, b, w, w, b, b, w, w}));
}

TEST(ViewerFrame, HalfScaleTakesNearestPixels) {
    Picture base(4, 4);
    base.Fill(0, 0, 0);
    // The blue byte holds the pixel's index y x 4 + x, so the low byte of each output names the
    // pixel it sampled: 0x0D = 13 is pixel (1, 3).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            base.Pixel(x, y)[0] = static_cast<uint8_t>(y * 4 + x);
    const auto out = Compose(base, {}, {.Scale = 0.5, .Width = 2, .Height = 2});
    // Screen pixel i covers picture pixels 2i and 2i + 1; its centre samples pixel 2i + 1.
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF000005, 0xFF000007, 0xFF00000D, 0xFF00000F}));
}

TEST(ViewerFrame, OutsideThePictureIsBackground) {
    const Picture base = Checker2x2();
    // Picture centred in a 4 x 3 frame: it starts one column right and no rows down.
    const auto out =
        Compose(base, {}, {.Scale = 1, .OriginX = -1, .OriginY = 0, .Width = 4, .Height = 3});
    const uint32_t k = kBackground;
    EXPECT_EQ(out, (std::vector<uint32_t>{k, 0xFFFF0000, 0xFF00FF00, k, k, 0xFF0000FF, 0xFFFFFFFF,
                                          k, k, k, k, k}));
    // A default picture has no pixels, so every frame pixel must be background.
    const auto empty = Compose(Picture(), {}, {.Scale = 1, .Width = 2, .Height = 1});
    EXPECT_EQ(empty, (std::vector<uint32_t>{k, k}));
}

TEST(ViewerFrame, ScrolledFrameStartsAtItsOrigin) {
    const Picture base = Checker2x2();
    const auto out =
        Compose(base, {}, {.Scale = 1, .OriginX = 1, .OriginY = 1, .Width = 1, .Height = 1});
    // At scale 1 the origin is counted in picture pixels, so frame pixel (0, 0) shows picture
    // pixel (1, 1), the white one.
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFFFFFFFF}));
}

// Builds a visible layer with a Bgra32 bitmap in which every pixel is the same colour and alpha.
ViewerLayer SolidLayer(int w, int h, uint8_t b, uint8_t g, uint8_t r, uint8_t a, bool blended,
                       int master) {
    ViewerLayer layer;
    layer.Bitmap.SetSize(w, h, PixelFormat::Bgra32);
    layer.Bitmap.Fill(b, g, r, a);
    layer.Visible = true;
    layer.Blended = blended;
    layer.MasterAlpha = master;
    return layer;
}

TEST(ViewerFrame, LayersBlendWithAlphaTimesMasterAlpha) {
    Picture base(1, 1);
    base.Fill(0, 0, 0);  // black
    struct Case {
        uint8_t alpha;
        int master;
        bool blended;
        uint32_t expected;
    };
    const Case cases[] = {
        {255, 255, true, 0xFFC86400},  // opaque layer covers
        {255, 0, true, 0xFF000000},    // master alpha 0 hides it
        {255, 51, true, 0xFF281400},   // 200 x 51 / 255 = 40, 100 x 51 / 255 = 20
        {128, 255, true, 0xFF643200},  // pixel alpha 128: 200 x 128 / 255 = 100.4
        {0, 255, false, 0xFFC86400},   // unblended layers ignore alpha
    };
    for (const Case& c : cases) {
        // The layer colour is red 200, green 100 and blue 0, which packs to 0xC86400 when it fully
        // covers the black base. With alpha 128 the green byte is 100 x 128 / 255 = 50.2, which
        // rounds to 0x32.
        const ViewerLayer layer = SolidLayer(1, 1, 0, 100, 200, c.alpha, c.blended, c.master);
        const ViewerLayer* layers[] = {&layer};
        const auto out = Compose(base, layers, {.Scale = 1, .Width = 1, .Height = 1});
        EXPECT_EQ(out[0], c.expected) << int(c.alpha) << " " << c.master << " " << c.blended;
    }
}

TEST(ViewerFrame, TwentyFourBitLayersAreDrawnAsOpaque) {
    // The renderer and the enhancement put 24-bit copies into the layers; they have no alpha.
    Picture base(2, 1);
    base.Fill(0, 0, 0);
    struct Case {
        bool blended;
        int master;
        uint32_t expected;
    };
    const Case cases[] = {
        {false, 255, 0xFFC86400},  // covers the base
        {true, 255, 0xFFC86400},   // opaque pixels at full master alpha cover it too
        {true, 51, 0xFF281400},    // the master alpha alone weighs them
        {true, 0, 0xFF000000},     // master alpha 0 hides them
    };
    for (const Case& c : cases) {
        ViewerLayer layer;
        // A Bgr24 bitmap has no alpha byte, so Fill takes only three values.
        layer.Bitmap = Picture(2, 1, PixelFormat::Bgr24);
        layer.Bitmap.Fill(0, 100, 200);
        layer.Visible = true;
        layer.Blended = c.blended;
        layer.MasterAlpha = c.master;
        const ViewerLayer* layers[] = {&layer};
        const auto out = Compose(base, layers, {.Scale = 1, .Width = 2, .Height = 1});
        EXPECT_EQ(out[0], c.expected) << c.blended << " " << c.master;
        EXPECT_EQ(out[1], c.expected) << c.blended << " " << c.master;
    }
}

TEST(ViewerFrame, HiddenLayersAreNotDrawnAndLaterLayersLieOnTop) {
    Picture base(1, 1);
    base.Fill(0, 0, 0);
    ViewerLayer hidden = SolidLayer(1, 1, 255, 255, 255, 255, false, 255);
    hidden.Visible = false;
    const ViewerLayer red = SolidLayer(1, 1, 0, 0, 255, 255, false, 255);
    const ViewerLayer halfBlue = SolidLayer(1, 1, 255, 0, 0, 255, true, 51);
    const ViewerLayer* layers[] = {&hidden, &red, &halfBlue};
    // The expected value is red 204 (0xCC) and blue 51 (0x33), with green 0.
    const auto out = Compose(base, layers, {.Scale = 1, .Width = 1, .Height = 1});
    // Blue at weight 51 over red: red 255 x 204 / 255 = 204, blue 51.
    EXPECT_EQ(out[0], 0xFFCC0033u);
}

TEST(ViewerFrame, ALayerOfAnotherSizeIsStretchedOverThePicture) {
    Picture base(4, 2);
    base.Fill(0, 0, 0);
    ViewerLayer layer;
    layer.Bitmap.SetSize(2, 1, PixelFormat::Bgra32);
    layer.Bitmap.Fill(0, 0, 0, 0);
    layer.Bitmap.Pixel(1, 0)[0] = 255;  // right half blue, opaque
    layer.Bitmap.Pixel(1, 0)[3] = 255;
    layer.Visible = true;
    const ViewerLayer* layers[] = {&layer};
    // The 2 x 1 layer spans the 4 x 2 picture, so each layer pixel covers a 2 x 2 block. The
    // transparent left pixel leaves the black base showing.
    const auto out = Compose(base, layers, {.Scale = 1, .Width = 4, .Height = 2});
    const uint32_t k = 0xFF000000, b = 0xFF0000FF;
    EXPECT_EQ(out, (std::vector<uint32_t>{k, k, b, b, k, k, b, b}));
}

TEST(ViewerFrame, ReducedCopyTakesTheMiddleOfEachBlock) {
    Picture source(5, 3);
    source.Fill(0, 0, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            source.Pixel(x, y)[0] = static_cast<uint8_t>(10 * y + x);
    // The size of the reduced copy rounds up: 5 / 2 gives 3 columns and 3 / 2 gives 2 rows.
    const Picture half = ReducedCopy(source, 2);
    ASSERT_EQ(half.Width(), 3);
    ASSERT_EQ(half.Height(), 2);
    // Columns 1, 3 and the last (4); rows 1 and the last (2).
    const uint8_t expected[2][3] = {{11, 13, 14}, {21, 23, 24}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(half.Pixel(x, y)[0], expected[y][x]) << x << "," << y;
}

TEST(ViewerFrame, AReducedBaseDrawsLikeTheFullPictureAtHalfZoom) {
    Picture full(8, 8);
    full.Fill(0, 0, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            full.Pixel(x, y)[1] = static_cast<uint8_t>(8 * y + x);
    const Picture half = ReducedCopy(full, 2);
    ViewerFrame frame{.Scale = 0.5, .Width = 4, .Height = 4};
    const auto direct = Compose(full, {}, frame);
    // Only the reduced draw sets ScaledWidth and ScaledHeight, to the 4 x 4 size of half. With
    // them set, the composer must give exactly the pixels of the 8 x 8 picture drawn at Scale 0.5.
    frame.ScaledWidth = frame.ScaledHeight = 4;
    const auto reduced = Compose(half, {}, frame);
    EXPECT_EQ(direct, reduced);
}

TEST(ViewerFrame, ReductionFactorFollowsTheZoom) {
    // The limits are inclusive: a scale of 0.25 or below gives 4, up to 0.5 gives 2, and anything
    // above gives 1.
    const std::pair<double, int> cases[] = {{0.19, 4}, {0.25, 4}, {0.26, 2}, {0.5, 2},
                                            {0.51, 1}, {1.0, 1},  {2.0, 1}};
    for (const auto& [scale, factor] : cases)
        EXPECT_EQ(ReductionFactor(scale), factor) << scale;
}

TEST(ViewerFrame, ScaledExtentKeepsAtLeastOnePixel) {
    EXPECT_EQ(ScaledExtent(3600, 0.25), 900);
    EXPECT_EQ(ScaledExtent(3, 0.25), 1);
    EXPECT_EQ(ScaledExtent(0, 2.0), 0);
    // 105 x 1.5 = 157.5 gives 157, so the fraction is dropped rather than rounded. 3 x 0.25 = 0.75
    // is raised to 1, but a zero extent stays 0.
    EXPECT_EQ(ScaledExtent(105, 1.5), 157);
}

// Every form of the opaque blend gives round((m (255 - p) + o p) / 255) for every pair of bytes
// at every blend bar position, for rows of any length (the wide forms leave a rest).
TEST(OpaqueBlend, EveryFormGivesTheRoundedMixOfEveryPair) {
    std::vector<uint8_t> mosaic(256 * 256), overlay(256 * 256);
    // The mosaic byte is the low byte of i and the overlay byte is the high byte, so the 65536
    // entries hold every pair exactly once.
    for (size_t i = 0; i < mosaic.size(); ++i) {
        mosaic[i] = static_cast<uint8_t>(i % 256);
        overlay[i] = static_cast<uint8_t>(i / 256);
    }
    for (const auto& variant : BlendOpaqueBytesVariants()) {
        for (uint32_t p = 0; p <= 100; ++p) {
            for (const size_t length : {mosaic.size(), size_t{63}, size_t{17}}) {
                // One extra byte set to 7 lies past the row and catches any write beyond length.
                std::vector<uint8_t> out(length + 1, 7);
                variant.Run(mosaic.data(), overlay.data(), out.data(), length, p);
                for (size_t i = 0; i < length; ++i) {
                    const double mix = (mosaic[i] * (255.0 - p) + overlay[i] * double(p)) / 255;
                    // The numerator is an integer and 255 is odd, so the mix is never an exact
                    // half. nearbyint therefore never meets a tie.
                    ASSERT_EQ(out[i], std::nearbyint(mix))
                        << variant.Name << " p " << p << " m " << int{mosaic[i]} << " o "
                        << int{overlay[i]} << " length " << length;
                }
                ASSERT_EQ(out[length], 7) << variant.Name << " wrote past the row";
            }
        }
    }
}

TEST(ViewZoom, FitGivesRoundedPercentInTheBarsRange) {
    struct Case {
        int vw, vh;
        int64_t mw, mh;
        int expected;
    };
    const Case cases[] = {
        {719, 591, 3600, 2700, 25},  // 19 raised to the bar's minimum
        {719, 591, 600, 400, 114},   // width decides: 719 / 600 x 95 = 113.8
        {719, 591, 100, 100, 200},   // capped at the maximum
        {719, 591, 0, 0, 60},        // no grid: unchanged
        {400, 400, 380, 380, 100},   // exactly 100
    };
    for (const Case& c : cases) {
        // The last three arguments are the bar's minimum, its maximum and the position returned
        // when the grid has no size. The smaller of the width and height ratios decides: for 600 x
        // 400 the height gives 591 / 400 x 95 = 140.4, so the width's 113.8 wins.
        EXPECT_EQ(FitZoomPosition(c.vw, c.vh, c.mw, c.mh, 25, 200, 60), c.expected)
            << c.mw << "x" << c.mh;
    }
    // The unclamped figure of the example is 19 (0.1997 x 95 = 18.97).
    EXPECT_EQ(FitZoomPosition(719, 591, 3600, 2700, 1, 200, 60), 19);
    // Halves go to the even neighbour: 190 / 380 x 95 = 47.5 -> 48, 114 / 380 x 95 = 28.5 -> 28.
    EXPECT_EQ(FitZoomPosition(190, 1000, 380, 380, 1, 200, 60), 48);
    EXPECT_EQ(FitZoomPosition(114, 1000, 380, 380, 1, 200, 60), 28);
}

TEST(ViewZoom, FitPictureScaleLeavesAMargin) {
    // The width ratio 0.719 is smaller than the height ratio 591 / 750 = 0.788, so it is the one
    // that gets the 0.95 margin. A zero size gives 1.0.
    EXPECT_DOUBLE_EQ(FitPictureScale(719, 591, 1000, 750), 0.95 * 0.719);
    EXPECT_DOUBLE_EQ(FitPictureScale(719, 591, 0, 0), 1.0);
}

TEST(ViewZoom, AWindowSwitchKeepsAFitAndFitsAChosenZoom) {
    const std::pair<ZoomFit, ZoomFit> cases[] = {{ZoomFit::None, ZoomFit::Mosaic},
                                                 {ZoomFit::Picture, ZoomFit::Picture},
                                                 {ZoomFit::Mosaic, ZoomFit::Mosaic}};
    // Only None changes, to Mosaic; a Picture or Mosaic fit is kept.
    for (const auto& [before, after] : cases)
        EXPECT_EQ(FitAfterWindowSwitch(before), after) << static_cast<int>(before);
}

}  // namespace
}  // namespace tz
