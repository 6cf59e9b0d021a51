/*
 * Encodes pictures as 8-bit RGB PNG files through libpng's low-level writer. StartWriter creates
 * the libpng structures; then Start writes the header, PutRows the rows and End the closing
 * chunks, in that order, each guarding its libpng calls with its own setjmp. A libpng error lands
 * in OnError, which keeps the message in the PngWriter and jumps back, so the running step returns
 * false. The caller then turns that message into a Status. WritePngBands feeds PutRows from bands
 * filled in parallel rounds rather than from one whole picture.
 */
#include <png.h>

#include <omp.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "imageio/PngFile.h"

namespace tz {
namespace {

// libpng reports errors by longjmp to png_jmpbuf: the function that calls setjmp holds only
// trivially destructible locals.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string message;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// libpng's error handler must not return. The message is kept for Failed, then control jumps to
// the setjmp of whichever step is running.
void OnError(png_structp png, png_const_charp message) {
    static_cast<PngWriter*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool Start(PngWriter& w, int width, int height, PixelFormat format, std::FILE* file) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, file);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    // The picture's bytes are blue first; libpng swaps them to PNG's red-first order as it writes.
    png_set_bgr(w.png);
    // The fourth byte of 32-bit rows is dropped while writing.
    if (format == PixelFormat::Bgra32) png_set_filler(w.png, 0, PNG_FILLER_AFTER);
    return true;
}

bool PutRows(PngWriter& w, const Picture& rows) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    for (int y = 0; y < rows.Height(); ++y)
        png_write_row(w.png, rows.Row(y));
    return true;
}

bool End(PngWriter& w) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_write_end(w.png, nullptr);
    return true;
}

Status Failed(const PngWriter& w) {
    return Status::Error(ErrorKind::WriteFailed, w.message);
}

Status StartWriter(PngWriter& w) {
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, OnError, OnWarning);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) return Status::Error(ErrorKind::OutOfMemory, "cannot start libpng");
    return Status::Ok();
}

// Rows made at once for every thread while the bands of a picture are filled.
constexpr int kBandRows = 64;

}  // namespace

Status WritePng(const Picture& picture, std::FILE* file) {
    PngWriter w;
    if (Status started = StartWriter(w); !started) return started;
    if (!Start(w, picture.Width(), picture.Height(), picture.Format(), file) ||
        !PutRows(w, picture) || !End(w))
        return Failed(w);
    return Status::Ok();
}

Status WritePngBands(const PictureBands& bands, std::FILE* file) {
    PngWriter w;
    if (Status started = StartWriter(w); !started) return started;
    if (!Start(w, bands.Width, bands.Height, PixelFormat::Bgr24, file)) return Failed(w);
    // A round of bands is filled on all cores, then written in order.
    const int threads = std::max(omp_get_max_threads(), 1);
    std::vector<Picture> round(static_cast<size_t>(threads));
    try {
        // Each round covers threads × kBandRows rows. With 4 threads and a height of 300, the
        // first round takes rows 0–255. The second gives thread 0 rows 256–299 (count 44) and
        // threads 1–3 a count of 0, so their pictures are empty and PutRows writes nothing for
        // them.
        for (int top = 0; top < bands.Height; top += threads * kBandRows) {
#pragma omp parallel for schedule(static, 1)
            for (int i = 0; i < threads; ++i) {
                const int first = top + i * kBandRows;
                const int count = std::clamp(bands.Height - first, 0, kBandRows);
                round[i].SetSize(bands.Width, count, PixelFormat::Bgr24);
                if (count > 0) bands.Fill(first, round[i]);
            }
            if (bands.Stopped && bands.Stopped())
                return Status::Error(ErrorKind::Cancelled, "stopped");
            for (const Picture& rows : round)
                if (!PutRows(w, rows)) return Failed(w);
        }
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory to encode the PNG file");
    }
    if (!End(w)) return Failed(w);
    return Status::Ok();
}

}  // namespace tz
