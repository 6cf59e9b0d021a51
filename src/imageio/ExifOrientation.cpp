#include "imageio/ExifOrientation.h"

#include <cstring>
#include <new>
#include <utility>

#include "imageio/ExifTags.h"

namespace tz {
namespace {

// A source coordinate as offset + a * x + b * y of the output coordinate (x, y).
struct Axis {
    int64_t offset, a, b;
};

struct Mapping {
    Axis sourceX, sourceY;
};

// Where output pixel (x, y) comes from, for a stored picture of width w and height h. The
// orientations 5 to 8 swap the sides.
Mapping MappingFor(int orientation, int64_t w, int64_t h) {
    switch (orientation) {
        case 2:
            return {{w - 1, -1, 0}, {0, 0, 1}};  // mirrored left to right
        case 3:
            return {{w - 1, -1, 0}, {h - 1, 0, -1}};  // turned 180 degrees
        case 4:
            return {{0, 1, 0}, {h - 1, 0, -1}};  // mirrored top to bottom
        case 5:
            return {{0, 0, 1}, {0, 1, 0}};  // transposed
        case 6:
            return {{0, 0, 1}, {h - 1, -1, 0}};  // to be turned clockwise
        case 7:
            return {{w - 1, 0, -1}, {h - 1, -1, 0}};  // transverse
        case 8:
            return {{w - 1, 0, -1}, {0, 1, 0}};  // to be turned anticlockwise
        default:
            return {{0, 1, 0}, {0, 0, 1}};
    }
}

}  // namespace

int ExifOrientation(std::span<const uint8_t> block) {
    ExifField field;
    bool found = false;
    if (!FindExifField(block, ExifDirectory::Primary, kExifTagOrientation, field, found) ||
        !found) {
        return 1;
    }
    const int value = FirstShort(field);
    return value >= 1 && value <= 8 ? value : 1;
}

Status ApplyOrientation(Picture& picture, int orientation) {
    if (orientation < 2 || orientation > 8 || picture.Empty()) return Status::Ok();
    const bool swapsSides = orientation >= 5;
    Picture upright;
    try {
        upright.SetSize(swapsSides ? picture.Height() : picture.Width(),
                        swapsSides ? picture.Width() : picture.Height(), picture.Format());
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory to turn the picture");
    }
    const Mapping m = MappingFor(orientation, picture.Width(), picture.Height());
    const int bpp = picture.BytesPerPixel();
    for (int y = 0; y < upright.Height(); ++y) {
        uint8_t* out = upright.Row(y);
        for (int x = 0; x < upright.Width(); ++x, out += bpp) {
            const int64_t sx = m.sourceX.offset + m.sourceX.a * x + m.sourceX.b * y;
            const int64_t sy = m.sourceY.offset + m.sourceY.a * x + m.sourceY.b * y;
            std::memcpy(out, picture.Pixel(static_cast<int>(sx), static_cast<int>(sy)), bpp);
        }
    }
    picture = std::move(upright);
    return Status::Ok();
}

}  // namespace tz
