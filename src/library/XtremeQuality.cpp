/*
 * Turns a picture into a square tile. MakeTileFromFile decodes the file, at reduced scale when no
 * rim is measured, and hands the picture and its stored size to XtremeQuality. XtremeQuality
 * checks the picture, has SourceCrop decide the crop on the stored size and map it onto the
 * decoded picture, copies that crop into work, and resamples it to the tile side. MakeTileFromFile
 * turns exceptions into Status errors.
 */
#include "library/XtremeQuality.h"

#include <cstring>
#include <exception>
#include <limits>
#include <new>

#include "base/Rounding.h"
#include "imageio/ImageIO.h"
#include "library/TileCrop.h"
#include "resample/Resample.h"

namespace tz {
namespace {

void CopyCrop(const Picture& source, const CropRect& crop, Picture& work) {
    work.SetSize(crop.Width(), crop.Height(), source.Format());
    const size_t rowBytes = work.RowBytes();
    // Whole rows of the crop are copied at once, so the crop must lie inside source.
    for (int y = 0; y < crop.Height(); ++y)
        std::memcpy(work.Row(y), source.Pixel(crop.Left, crop.Top + y), rowBytes);
}

// The crop decided on the stored size, on `source`.
CropRect SourceCrop(const Picture& source, StoredSize stored, bool whiteRims) {
    if (stored.Width <= 0 || stored.Height <= 0) stored = {source.Width(), source.Height()};
    const int rim = whiteRims ? WhiteRimWidth(source) : 0;
    // The rim is measured on the decoded rows and scaled to the stored height; a rim of 10 on a
    // source 500 high, stored 2000 high, gives 40.
    const int storedRim = Round(static_cast<double>(rim) * stored.Height / source.Height());
    return ScaleCropRect(TileCropRect(stored.Width, stored.Height, storedRim), stored.Width,
                         stored.Height, source.Width(), source.Height());
}

}  // namespace

Status XtremeQuality(Picture& tile, const Picture& source, Picture& work,
                     const TileOptions& options, StoredSize stored) {
    if (source.Empty()) return Status::Error(ErrorKind::Corrupt, "the picture is empty");
    if (source.Format() != PixelFormat::Bgr24)
        return Status::Error(ErrorKind::InvalidArgument, "a tile is made of a 24-bit picture");
    CopyCrop(source, SourceCrop(source, stored, options.WhiteRims), work);
    ResampleInto(work, tile, options.TileSize, options.TileSize,
                 options.FastMode ? ResampleFilter::None : ResampleFilter::FastLinear);
    return Status::Ok();
}

Status MakeTileFromFile(const std::string& path, const TileOptions& options, Picture& tile) {
    try {
        Picture source;
        StoredSize stored;
        const int minSide = options.WhiteRims ? std::numeric_limits<int>::max() : options.TileSize;
        if (Status s = LoadPictureFileScaled(path, source, minSide, &stored); !s.ok()) return s;
        Picture work;
        return XtremeQuality(tile, source, work, options, stored);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, path + ": no memory to make its tile");
    } catch (const std::exception& e) {
        return Status::Error(ErrorKind::Corrupt, path + ": " + e.what());
    }
}

}  // namespace tz
