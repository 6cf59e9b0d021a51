/*
 * Writes a picture as an LZW-compressed RGB TIFF to a stdio file through libtiff's client
 * interface. TiffTarget is both the handle given to the write, seek and size procedures and,
 * through its TiffError base, where libtiff's first error message is recorded. WriteTiff sets the
 * tags, converts and writes each row, flushes and closes libtiff. Only then does it check the row
 * results, the recorded error and the stream's error flag together.
 */
#include <tiffio.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "imageio/TiffGlue.h"
#include "imageio/TiffWebpWrite.h"

namespace tz {
namespace {

struct TiffTarget : TiffError {
    std::FILE* file = nullptr;
};

TiffTarget& TargetOf(thandle_t handle) {
    return *static_cast<TiffTarget*>(handle);
}

tmsize_t ReadProc(thandle_t, void*, tmsize_t) {
    return 0;
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size) {
    if (size <= 0) return 0;
    const size_t put = std::fwrite(buffer, 1, static_cast<size_t>(size), TargetOf(handle).file);
    return static_cast<tmsize_t>(put);
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
    std::FILE* file = TargetOf(handle).file;
    // A failed seek returns (toff_t)-1; otherwise it returns the new position as ftello reports
    // it.
    if (fseeko(file, static_cast<off_t>(offset), whence) != 0) return static_cast<toff_t>(-1);
    return static_cast<toff_t>(ftello(file));
}

int CloseProc(thandle_t) {
    return 0;
}

// Measures the file by seeking to its end, then restores the position so libtiff's next write
// lands where it expects.
toff_t SizeProc(thandle_t handle) {
    std::FILE* file = TargetOf(handle).file;
    const off_t here = ftello(file);
    fseeko(file, 0, SEEK_END);
    const off_t size = ftello(file);
    fseeko(file, here, SEEK_SET);
    return static_cast<toff_t>(size);
}

void SetFields(TIFF* tiff, const Picture& picture) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(picture.Width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(picture.Height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
}

// The rows in TIFF's order of samples, red first.
bool WriteRows(TIFF* tiff, const Picture& picture) {
    std::vector<uint8_t> row(static_cast<size_t>(picture.Width()) * 3);
    const int bpp = picture.BytesPerPixel();
    for (int y = 0; y < picture.Height(); ++y) {
        const uint8_t* in = picture.Row(y);
        for (size_t x = 0; x < static_cast<size_t>(picture.Width()); ++x) {
            // Reverses each pixel's three colour bytes. For a 32-bit picture, x = 2 reads bytes
            // 8–10 and ignores byte 11, writing red, green and blue to row bytes 6–8.
            row[x * 3] = in[x * bpp + 2];
            row[x * 3 + 1] = in[x * bpp + 1];
            row[x * 3 + 2] = in[x * bpp];
        }
        if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) != 1) return false;
    }
    return true;
}

}  // namespace

Status WriteTiff(const Picture& picture, std::FILE* file) {
    TiffTarget target{{}, file};
    auto options = TiffOpenOptions(target);
    if (!options) return Status::Error(ErrorKind::OutOfMemory, "cannot start libtiff");
    std::unique_ptr<TIFF, TiffCloser> tiff(
        TIFFClientOpenExt("mosaic", "wm", &target, ReadProc, WriteProc, SeekProc, CloseProc,
                          SizeProc, NoMapping, NoUnmapping, options.get()));
    if (!tiff) return Status::Error(ErrorKind::WriteFailed, "cannot start a TIFF file");
    SetFields(tiff.get(), picture);
    bool written = WriteRows(tiff.get(), picture);
    written = TIFFFlush(tiff.get()) == 1 && written;
    // Closing can still write and report errors, so the error message and ferror are read only
    // after it.
    tiff.reset();
    if (!written || !target.error.empty() || std::ferror(file)) {
        return Status::Error(ErrorKind::WriteFailed,
                             target.error.empty() ? "write error" : target.error);
    }
    return Status::Ok();
}

}  // namespace tz
