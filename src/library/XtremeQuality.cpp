#include "library/XtremeQuality.h"

#include <cstring>
#include <exception>
#include <new>

#include "app/ImageIO.h"
#include "app/Resample.h"
#include "library/TileCrop.h"

namespace tz {
namespace {

void CopyCrop(const Picture& source, const CropRect& crop, Picture& work) {
    work.SetSize(crop.Width(), crop.Height(), source.Format());
    const size_t rowBytes = work.RowBytes();
    for (int y = 0; y < crop.Height(); ++y)
        std::memcpy(work.Row(y), source.Pixel(crop.Left, crop.Top + y), rowBytes);
}

}  // namespace

Status XtremeQuality(Picture& tile, const Picture& source, Picture& work,
                     const TileOptions& options) {
    if (source.Empty()) return Status::Error(ErrorKind::Corrupt, "the picture is empty");
    if (source.Format() != PixelFormat::Bgr24)
        return Status::Error(ErrorKind::InvalidArgument, "a tile is made of a 24-bit picture");
    const int rim = options.WhiteRims ? WhiteRimWidth(source) : 0;
    CopyCrop(source, TileCropRect(source.Width(), source.Height(), rim), work);
    ResampleInto(work, tile, options.TileSize, options.TileSize,
                 options.FastMode ? ResampleFilter::None : ResampleFilter::FastLinear);
    return Status::Ok();
}

Status MakeTileFromFile(const std::string& path, const TileOptions& options, Picture& tile) {
    try {
        Picture source;
        // Decoding at a reduced scale keeps both sides at least s, and the same proportions,
        // so the crop covers the same part of the photo.
        if (Status s = LoadPictureFileScaled(path, source, options.TileSize); !s.ok()) return s;
        Picture work;
        return XtremeQuality(tile, source, work, options);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, path + ": no memory to make its tile");
    } catch (const std::exception& e) {
        return Status::Error(ErrorKind::Corrupt, path + ": " + e.what());
    }
}

}  // namespace tz
