/*
 * Builds the two kinds of row source that Print reads. One hands out a picture's own rows. The
 * other makes each requested span into a single row buffer, and skips the work when the same span
 * is asked for again.
 */
#include "print/PrintSource.h"

#include <memory>
#include <utility>

namespace tz {

PrintSource PictureSource(const Picture& picture) {
    return {picture.Width(), picture.Height(), picture.Format(),
            [&picture](int y, int, int) { return picture.Row(y); }};
}

PrintSource MadeRowsSource(int width, int height, RowSpanFill fill) {
    struct LastSpan {
        Picture Row;
        int Y = -1;
        int Left = 0;
        int Right = 0;
    };
    // Shared, so every copy of the returned std::function uses one buffer and one record of the
    // last span made.
    auto last = std::make_shared<LastSpan>();
    return {width, height, PixelFormat::Bgr24,
            [last, width, fill = std::move(fill)](int y, int left, int right) -> const uint8_t* {
                LastSpan& span = *last;
                if (span.Row.Empty()) span.Row.SetSize(width, 1, PixelFormat::Bgr24);
                if (span.Y != y || span.Left != left || span.Right != right) {
                    span.Y = -1;  // a part that throws half made is not kept
                    // Only [left, right) is written. Pixels outside that span keep whatever an
                    // earlier span left there.
                    fill(y, left, right, span.Row.Pixel(left, 0));
                    span.Y = y;
                    span.Left = left;
                    span.Right = right;
                }
                return span.Row.Row(0);
            }};
}

}  // namespace tz
