/*
 * Tests of PrintedPicture, which chooses what a Workspace prints. Before enhancement it is the
 * mosaic layer blended by BlendBar. After enhancement it is OutputPicture, read in place. With an
 * empty mosaic layer it falls back to OutputPicture. It yields nothing in XtraLarge mode, when no
 * picture exists, or when no mosaic is recorded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "base/Picture.h"
#include "print/PrintedPicture.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

// Builds a picture of the given size with every colour channel set to value and alpha 255; the
// format is Bgr24 unless another is passed.
Picture Filled(int width, int height, uint8_t value, PixelFormat format = PixelFormat::Bgr24) {
    Picture picture(width, height, format);
    picture.Fill(value, value, value, 255);
    return picture;
}

// A finished mosaic: OutputPicture a copy of the (opaque) mosaic layer, the overlay beside it.
void RenderedMosaic(Workspace& work) {
    work.MosaicLayer.Bitmap = Filled(4, 3, 200, PixelFormat::Bgra32);
    work.OverlayLayer.Bitmap = Filled(4, 3, 0, PixelFormat::Bgra32);
    work.OutputPicture = Filled(4, 3, 200);
    work.Mosaic.Kind = MosaicKind::Normal;
}

TEST(PrintedPicture, BeforeEnhancementPrintsTheMosaicBlendedAsTheViewerShowsIt) {
    Workspace work;
    RenderedMosaic(work);
    work.BlendBar.Position = 50;  // 200 x 205 / 255 + 0 = 160.78...
    const std::optional<PrintSource> printed = PrintedPicture(work);
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->Width, 4);
    ASSERT_EQ(printed->Height, 3);
    ASSERT_EQ(printed->Format, PixelFormat::Bgr24);
    // Rows are checked out of order (2, then 0, then 1). Each row holds 12 bytes, four Bgr24
    // pixels of three channels, and every byte must equal the rounded blend, 161.
    for (int y : {2, 0, 1})
        for (int b = 0; b < 12; ++b)
            ASSERT_EQ(printed->Row(y, 0, 4)[b], 161) << y << ", " << b;
    // Made row by row: the Workspace keeps its pictures as they were.
    EXPECT_EQ(work.OutputPicture.Pixel(3, 2)[1], 200);
}

TEST(PrintedPicture, AfterEnhancementPrintsOutputPictureUnchanged) {
    Workspace work;
    RenderedMosaic(work);
    // The fill of 77 differs from the mosaic's 200, so a match shows OutputPicture was printed
    // rather than the layer.
    work.OutputPicture = Filled(4, 3, 77);
    work.Enhanced = true;
    const std::optional<PrintSource> printed = PrintedPicture(work);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->Row(2, 0, 4), work.OutputPicture.Row(2));  // read in place, not copied
    EXPECT_EQ(printed->Row(0, 0, 4)[0], 77);
}

TEST(PrintedPicture, AnEmptyViewerLayerPrintsOutputPicture) {
    Workspace work;
    RenderedMosaic(work);
    // Clearing the mosaic layer leaves OutputPicture's 200 as the printed value.
    work.MosaicLayer.Bitmap.Clear();
    const std::optional<PrintSource> printed = PrintedPicture(work);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->Width, 4);
    EXPECT_EQ(printed->Row(0, 0, 4)[2], 200);
}

TEST(PrintedPicture, NothingToPrintInXtraLargeModeOrWithoutAPicture) {
    Workspace xtra;
    RenderedMosaic(xtra);
    xtra.XtraLargeOn = true;
    EXPECT_FALSE(PrintedPicture(xtra));

    Workspace none;
    // Enhanced is set but OutputPicture was never filled, so there is nothing to print.
    none.Enhanced = true;
    EXPECT_FALSE(PrintedPicture(none));

    Workspace unrecorded;  // pictures left behind, but no mosaic the program holds
    RenderedMosaic(unrecorded);
    unrecorded.Mosaic = {};
    EXPECT_FALSE(PrintedPicture(unrecorded));
}

}  // namespace
}  // namespace tz
