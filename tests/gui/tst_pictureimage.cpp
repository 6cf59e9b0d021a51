#include <QImage>
#include <QtTest>

#include "GuiTestEnvironment.h"
#include "base/Picture.h"
#include "gui/common/PictureImage.h"
#include "gui/common/PlotView.h"

namespace {

// A picture whose every pixel differs from its neighbours: blue follows x, green follows y, red
// both, alpha (32-bit pictures) their difference.
tz::Picture Gradient(int width, int height, tz::PixelFormat format) {
    tz::Picture picture(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 11);
            p[2] = static_cast<uint8_t>(x * 3 + y * 5);
            if (format == tz::PixelFormat::Bgra32) p[3] = static_cast<uint8_t>(255 - x - y);
        }
    }
    return picture;
}

// The colour a pixel of `picture` stands for.
QRgb Expected(const tz::Picture& picture, int x, int y) {
    const uint8_t* p = picture.Pixel(x, y);
    const int alpha = picture.Format() == tz::PixelFormat::Bgra32 ? p[3] : 255;
    return qRgba(p[2], p[1], p[0], alpha);
}

// Every pixel of `image` against `picture`; the first that differs is named.
QString FirstDifference(const QImage& image, const tz::Picture& picture) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (image.pixel(x, y) != Expected(picture, x, y))
                return QString("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(image.pixel(x, y), 8, 16)
                    .arg(Expected(picture, x, y), 8, 16);
    return {};
}

}  // namespace

class PictureImageTest : public QObject {
    Q_OBJECT

  private slots:
    // Odd widths give rows whose length is no multiple of 4: the view must keep to the
    // picture's packed rows.
    void showsEveryPixelInItsColour_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<int>("format");
        QTest::newRow("24-bit 1x1") << 1 << 1 << false << int(QImage::Format_BGR888);
        QTest::newRow("24-bit 13x7") << 13 << 7 << false << int(QImage::Format_BGR888);
        QTest::newRow("24-bit 64x3") << 64 << 3 << false << int(QImage::Format_BGR888);
        QTest::newRow("32-bit 13x7") << 13 << 7 << true << int(QImage::Format_ARGB32);
        QTest::newRow("32-bit 2x40") << 2 << 40 << true << int(QImage::Format_ARGB32);
    }
    void showsEveryPixelInItsColour() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, alpha);
        QFETCH(int, format);
        const tz::Picture picture =
            Gradient(width, height, alpha ? tz::PixelFormat::Bgra32 : tz::PixelFormat::Bgr24);
        const QImage view = tz::PictureImage(picture);
        QCOMPARE(view.size(), QSize(width, height));
        QCOMPARE(int(view.format()), format);
        QCOMPARE(view.bytesPerLine(), qsizetype(picture.RowBytes()));
        QCOMPARE(FirstDifference(view, picture), QString());
        // The view borrows the rows; its copy owns the same pixels.
        QCOMPARE(view.constBits(), picture.Data());
        const QImage copy = view.copy();
        QVERIFY(copy.constBits() != picture.Data());
        QCOMPARE(copy.size(), view.size());
        QCOMPARE(copy.format(), view.format());
        QCOMPARE(FirstDifference(copy, picture), QString());
    }

    void anEmptyPictureGivesANullImage() {
        const tz::Picture empties[] = {tz::Picture(), tz::Picture(0, 5),
                                       tz::Picture(5, 0, tz::PixelFormat::Bgra32)};
        for (const tz::Picture& empty : empties) {
            QVERIFY(tz::PictureImage(empty).isNull());
            QVERIFY(tz::PictureImage(empty).copy().isNull());
        }
    }

    // A plot view keeps its own copy: the plot may change or go once it is shown.
    void aPlotViewKeepsItsOwnCopy() {
        tz::PlotView view("Plot", QSize(20, 20), tz::PlotView::Fit::OwnSize);
        tz::Picture plot = Gradient(9, 5, tz::PixelFormat::Bgr24);
        const tz::Picture original = Gradient(9, 5, tz::PixelFormat::Bgr24);
        view.SetPicture(plot);
        plot.Fill(0, 0, 0);
        plot.Clear();
        QCOMPARE(FirstDifference(view.Image(), original), QString());
        view.SetPicture(tz::Picture());
        QVERIFY(view.Image().isNull());
    }
};

TZ_GUI_TEST_MAIN(PictureImageTest)
#include "tst_pictureimage.moc"
