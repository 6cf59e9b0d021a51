/*
 * Checks the drawing primitives on small white pictures in both 24- and 32-bit formats: filled
 * ellipses, clipping at the edges, lines, outlined rectangles, and reading and writing single
 * pixels. Rows turns a picture into one text line per row, so each shape is compared as a small
 * drawing.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Raster.h"

namespace tz {
namespace {

// Colour takes red, green and blue in that order; grey differs from both white and red so each can
// be picked out alone.
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kGrey{150, 150, 150};

// One character a pixel: '#' for `ink`, '.' for anything else.
std::string Rows(const Picture& picture, Colour ink) {
    std::string text;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x)
            text += PixelColour(picture, x, y) == ink ? '#' : '.';
        text += '\n';
    }
    return text;
}

Picture WhitePicture(int width, int height, PixelFormat format) {
    Picture picture(width, height, format);
    picture.Fill(255, 255, 255);
    return picture;
}

// FillEllipse takes the inclusive corners of the bounding box, so 0 to side-1 spans every pixel;
// both formats must give the same circle.
TEST(Raster, CirclesOfSevenAndNinePixels) {
    const struct {
        int side;
        const char* expected;
    } cases[] = {
        {7,
         "..###..\n"
         ".#####.\n"
         "#######\n"
         "#######\n"
         "#######\n"
         ".#####.\n"
         "..###..\n"},
        {9,
         "..#####..\n"
         ".#######.\n"
         "#########\n"
         "#########\n"
         "#########\n"
         "#########\n"
         "#########\n"
         ".#######.\n"
         "..#####..\n"},
    };
    for (const auto& c : cases) {
        for (PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
            Picture picture = WhitePicture(c.side, c.side, format);
            FillEllipse(picture, 0, 0, c.side - 1, c.side - 1, kRed);
            EXPECT_EQ(Rows(picture, kRed), c.expected) << c.side;
        }
    }
}

// The first ellipse's box runs from -3 to 3, so only its lower-right quarter falls inside; the
// lines reach far past the edges and are cut to row 3 and column 4. Grey drawn after red replaces
// the red at (4,3).
TEST(Raster, ShapesAreClippedAtEveryEdge) {
    Picture picture = WhitePicture(5, 4, PixelFormat::Bgr24);
    FillEllipse(picture, -3, -3, 3, 3, kRed);    // centred on the corner
    FillEllipse(picture, 3, 2, 9, 8, kRed);      // partly below and right
    FillEllipse(picture, 10, 10, 16, 16, kRed);  // wholly outside
    EXPECT_EQ(Rows(picture, kRed),
              "####.\n"
              "####.\n"
              "###..\n"
              "##..#\n");
    DrawHorizontalLine(picture, -10, 10, 3, kGrey);
    DrawVerticalLine(picture, 4, -10, 10, kGrey);
    DrawHorizontalLine(picture, 0, 4, 7, kGrey);  // below the picture: nothing
    EXPECT_EQ(Rows(picture, kGrey),
              "....#\n"
              "....#\n"
              "....#\n"
              "#####\n");
}

// Alpha 0 makes the picture fully transparent first, so the final loop shows drawing sets alpha to
// 255 on outline and fill alike. Corners are inclusive: 0,0 to 4,3 covers the whole 5 by 4 picture
// with a one-pixel outline.
TEST(Raster, RectangleHasItsOutlineAroundTheFill) {
    Picture picture = WhitePicture(5, 4, PixelFormat::Bgra32);
    picture.Fill(0, 0, 0, 0);
    DrawRectangle(picture, 0, 0, 4, 3, kRed, kGrey);
    EXPECT_EQ(Rows(picture, kRed),
              ".....\n"
              ".###.\n"
              ".###.\n"
              ".....\n");
    EXPECT_EQ(Rows(picture, kGrey),
              "#####\n"
              "#...#\n"
              "#...#\n"
              "#####\n");
    // Drawing on a 32-bit picture leaves it opaque.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(picture.Pixel(x, y)[3], 255) << x << "," << y;
}

// Bytes are stored blue first: Colour{10, 20, 30} puts 30 in byte 0 and 10 in byte 2 in both
// formats, and PixelColour reads it back as given.
TEST(Raster, PixelColourReadsBothFormats) {
    for (PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
        Picture picture = WhitePicture(2, 2, format);
        SetPixelColour(picture, 1, 1, Colour{10, 20, 30});
        const uint8_t* pixel = picture.Pixel(1, 1);
        EXPECT_EQ(pixel[0], 30);  // blue first
        EXPECT_EQ(pixel[2], 10);
        EXPECT_EQ(PixelColour(picture, 1, 1), (Colour{10, 20, 30}));
        EXPECT_EQ(PixelColour(picture, 0, 1), kWhite);
    }
}

}  // namespace
}  // namespace tz
