/*
 * Decodes the first TIFF page from bytes in memory by giving libtiff client procedures that read
 * from a span instead of a file. TiffSource is both the handle those procedures receive and,
 * through its TiffError base, the place where the open options' error handler records libtiff's
 * first message. Decode opens the file and checks its size and whether libtiff can convert it. It
 * then reads the page into a top-left-oriented RGBA raster and turns that raster into the 24-bit
 * picture; ReadTiff empties the picture on any failure.
 */
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "imageio/DecodeTarget.h"
#include "imageio/OverWhite.h"
#include "imageio/ReadOnlyFormats.h"
#include "imageio/TiffGlue.h"

namespace tz {
namespace {

// A hostile file must not make libtiff take more than this in one allocation.
constexpr tmsize_t kMaxSingleAllocation = tmsize_t{1} << 30;

struct TiffSource : TiffError {
    std::span<const uint8_t> bytes;
    uint64_t position = 0;
};

TiffSource& SourceOf(thandle_t handle) {
    return *static_cast<TiffSource*>(handle);
}

// Copies what remains, up to `size`. With 100 bytes and position 90, a request for 20 copies 10
// and leaves position at 100; further reads return 0.
tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
    TiffSource& s = SourceOf(handle);
    if (size <= 0 || s.position >= s.bytes.size()) return 0;
    const uint64_t count =
        std::min<uint64_t>(static_cast<uint64_t>(size), s.bytes.size() - s.position);
    std::memcpy(buffer, s.bytes.data() + s.position, count);
    s.position += count;
    return static_cast<tmsize_t>(count);
}

// The file is opened read-only, so nothing writes; returning 0 bytes reports failure to libtiff.
tmsize_t WriteProc(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
    TiffSource& s = SourceOf(handle);
    const uint64_t base = whence == SEEK_CUR ? s.position : whence == SEEK_END ? s.bytes.size() : 0;
    s.position = base + offset;  // past the end is allowed; reads there get nothing
    return s.position;
}

int CloseProc(thandle_t) {
    return 0;
}
toff_t SizeProc(thandle_t handle) {
    return SourceOf(handle).bytes.size();
}
// Prefers the first message libtiff reported over the caller's generic text.
Status TiffFailure(const TiffSource& source, const char* fallback) {
    return Status::Error(ErrorKind::Corrupt, source.error.empty() ? fallback : source.error);
}

// libtiff's RGBA raster: one 32-bit pixel a value, premultiplied alpha, top row first.
void RasterToBgr(const uint32_t* raster, Picture& dest) {
    for (int y = 0; y < dest.Height(); ++y) {
        uint8_t* out = dest.Row(y);
        const uint32_t* in = raster + size_t(y) * size_t(dest.Width());
        for (int x = 0; x < dest.Width(); ++x, out += 3) {
            const uint32_t p = in[x];
            const unsigned alpha = TIFFGetA(p);
            out[0] = PremultipliedOverWhite(TIFFGetB(p), alpha);
            out[1] = PremultipliedOverWhite(TIFFGetG(p), alpha);
            out[2] = PremultipliedOverWhite(TIFFGetR(p), alpha);
        }
    }
}

Status Decode(std::span<const uint8_t> bytes, Picture& dest) {
    TiffSource source{{}, bytes, 0};
    auto options = TiffOpenOptions(source);
    if (!options) return Status::Error(ErrorKind::OutOfMemory, "cannot start libtiff");
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxSingleAllocation);
    // "m": no memory mapping, every read goes through ReadProc.
    std::unique_ptr<TIFF, TiffCloser> tiff(
        TIFFClientOpenExt("picture", "rm", &source, ReadProc, WriteProc, SeekProc, CloseProc,
                          SizeProc, NoMapping, NoUnmapping, options.get()));
    if (!tiff) return TiffFailure(source, "not a readable TIFF file");
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    // The tag values start at 0, so a missing width or height reaches CheckDecodeSize as 0. The
    // size is judged before the raster is allocated.
    if (Status s = CheckDecodeSize(width, height); !s) return s;
    char reason[1024] = "";
    if (!TIFFRGBAImageOK(tiff.get(), reason)) return Status::Error(ErrorKind::Unsupported, reason);

    std::unique_ptr<uint32_t[]> raster;
    try {
        raster.reset(new uint32_t[size_t{width} * height]);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory to decode");
    }
    // The final 1 stops at the first read error instead of leaving partial rows. The raster is
    // requested top row first, which RasterToBgr relies on.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.get(), ORIENTATION_TOPLEFT,
                                   1)) {
        return TiffFailure(source, "damaged TIFF data");
    }
    if (Status s = PrepareDecodeTarget(dest, width, height); !s) return s;
    RasterToBgr(raster.get(), dest);
    return Status::Ok();
}

}  // namespace

Status ReadTiff(std::span<const uint8_t> bytes, Picture& dest) {
    Status s = Decode(bytes, dest);
    if (!s) dest.Clear();
    return s;
}

}  // namespace tz
