#include <gtest/gtest.h>

#include "library/TileCrop.h"

namespace tz {
namespace {

TEST(TileCrop, SquareCropsAndStretches) {
    const struct {
        int width, height, rim;
        CropRect crop;
    } cases[] = {
        {300, 200, 0, {50, 0, 250, 200}},
        {200, 300, 0, {0, 50, 200, 250}},
        {205, 200, 0, {0, 0, 205, 200}},  // ratio 1.025: stretched, not cropped
        {203, 200, 0, {0, 0, 203, 200}},
        {223, 200, 0, {12, 0, 212, 200}},  // left = round(11.5) = 12
        {221, 200, 0, {10, 0, 210, 200}},  // left = round(10.5) = 10
        {220, 200, 0, {10, 0, 210, 200}},  // 1.1 in single precision lies above 1.1
        {180, 200, 0, {0, 10, 180, 190}},  // 0.9 in single precision lies below 0.9
        {200, 200, 0, {0, 0, 200, 200}},
        {1, 1, 0, {0, 0, 1, 1}},
        {1000, 1, 0, {500, 0, 501, 1}},    // left = round(499.5) = 500
        {300, 200, 9, {59, 9, 259, 191}},  // rim taken off every side, then the square crop
        {200, 200, 9, {9, 9, 191, 191}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TileCropRect(c.width, c.height, c.rim), c.crop)
            << c.width << "x" << c.height << " rim " << c.rim;
}

TEST(TileCrop, RectangleReachingPastThePictureIsClipped) {
    // Rim 8 of a 112 x 100 picture: the rest is 96 x 84, ratio 1.14, so left = 8 + 6 = 14 and
    // right = 14 + 100 = 114, two columns past the edge.
    EXPECT_EQ(TileCropRect(112, 100, 8), (CropRect{14, 8, 112, 92}));
    // A rim that leaves nothing of the width is not taken off.
    EXPECT_EQ(TileCropRect(30, 300, 40), (CropRect{0, 135, 30, 165}));
    EXPECT_EQ(TileCropRect(0, 10, 0), CropRect{});
}

Picture WithWhiteBand(int width, int height, int whiteRows) {
    Picture p(width, height);
    p.Fill(40, 80, 120);
    for (int y = 0; y < whiteRows; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = p.Pixel(x, y);
            px[0] = px[1] = px[2] = 226;
        }
    return p;
}

TEST(TileCrop, ScaledCropKeepsThePartOfThePicture) {
    const struct {
        CropRect crop;
        int fromWidth, fromHeight, toWidth, toHeight;
        CropRect scaled;
    } cases[] = {
        {{10, 0, 210, 200}, 220, 200, 220, 200, {10, 0, 210, 200}},  // same size: unchanged
        {{10, 0, 210, 200}, 220, 200, 28, 25, {1, 0, 27, 25}},       // 1/8: rounded edges
        {{0, 0, 219, 200}, 219, 200, 28, 25, {0, 0, 28, 25}},        // whole stays whole
        {{100, 100, 101, 101}, 800, 800, 8, 8, {1, 1, 2, 2}},        // never empty
        {{799, 0, 800, 800}, 800, 800, 8, 8, {7, 0, 8, 8}},          // nor past the edge
        {{0, 0, 10, 10}, 0, 10, 5, 5, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleCropRect(c.crop, c.fromWidth, c.fromHeight, c.toWidth, c.toHeight), c.scaled)
            << c.crop.Left << "," << c.crop.Top << " " << c.toWidth << "x" << c.toHeight;
}

TEST(TileCrop, WhiteRimWidth) {
    const struct {
        int width, height, whiteRows, rim;
    } cases[] = {
        {200, 200, 10, 9},                    // t is the index of the last white row
        {200, 200, 1, 0},                     // the top row alone keeps t = 0
        {200, 200, 0, 0},  {200, 60, 30, 9},  // only rows above H div 6 = 10 are looked at
        {200, 5, 5, 0},                       // H div 6 = 0: no row is looked at
        {3, 300, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WhiteRimWidth(WithWhiteBand(c.width, c.height, c.whiteRows)), c.rim)
            << c.width << "x" << c.height << " white rows " << c.whiteRows;

    // 225 is not white enough, in any channel.
    Picture grey = WithWhiteBand(50, 120, 10);
    grey.Pixel(7, 4)[1] = 225;
    EXPECT_EQ(WhiteRimWidth(grey), 3);
    EXPECT_EQ(WhiteRimWidth(Picture()), 0);
}

TEST(TileCrop, TenRowBandCutsNinePixelsFromEverySide) {
    const Picture p = WithWhiteBand(200, 200, 10);
    EXPECT_EQ(TileCropRect(200, 200, WhiteRimWidth(p)), (CropRect{9, 9, 191, 191}));
}

}  // namespace
}  // namespace tz
