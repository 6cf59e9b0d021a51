#include <gtest/gtest.h>

#include <cstdint>

#include "base/Picture.h"
#include "print/PrintedPicture.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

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

TEST(PreparePrintedPicture, BeforeEnhancementPrintsTheMosaicBlendedAsTheViewerShowsIt) {
    Workspace work;
    RenderedMosaic(work);
    work.BlendBar.Position = 50;  // 200 x 205 / 255 + 0 = 160.78...
    const Picture* printed = PreparePrintedPicture(work);
    ASSERT_EQ(printed, &work.OutputPicture);
    ASSERT_EQ(printed->Width(), 4);
    ASSERT_EQ(printed->Height(), 3);
    EXPECT_EQ(printed->Pixel(3, 2)[1], 161);
}

TEST(PreparePrintedPicture, AfterEnhancementPrintsOutputPictureUnchanged) {
    Workspace work;
    RenderedMosaic(work);
    work.OutputPicture = Filled(4, 3, 77);
    work.Enhanced = true;
    const Picture* printed = PreparePrintedPicture(work);
    ASSERT_EQ(printed, &work.OutputPicture);
    EXPECT_EQ(printed->Pixel(0, 0)[0], 77);
}

TEST(PreparePrintedPicture, AnEmptyViewerLayerLeavesOutputPictureAsItWas) {
    Workspace work;
    RenderedMosaic(work);
    work.MosaicLayer.Bitmap.Clear();
    const Picture* printed = PreparePrintedPicture(work);
    ASSERT_EQ(printed, &work.OutputPicture);
    EXPECT_EQ(printed->Width(), 4);
    EXPECT_EQ(printed->Pixel(0, 0)[2], 200);
}

TEST(PreparePrintedPicture, NothingToPrintInXtraLargeModeOrWithoutAPicture) {
    Workspace xtra;
    RenderedMosaic(xtra);
    xtra.XtraLargeOn = true;
    EXPECT_EQ(PreparePrintedPicture(xtra), nullptr);
    EXPECT_EQ(xtra.OutputPicture.Pixel(0, 0)[0], 200);  // untouched

    Workspace none;
    none.Enhanced = true;
    EXPECT_EQ(PreparePrintedPicture(none), nullptr);

    Workspace unrecorded;  // pictures left behind, but no mosaic the program holds
    RenderedMosaic(unrecorded);
    unrecorded.Mosaic = {};
    EXPECT_EQ(PreparePrintedPicture(unrecorded), nullptr);
}

}  // namespace
}  // namespace tz
