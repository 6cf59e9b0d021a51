#include <png.h>

#include <string>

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

void OnError(png_structp png, png_const_charp message) {
    static_cast<PngWriter*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool Encode(PngWriter& w, const Picture& picture, std::FILE* file) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, file);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(picture.Width()),
                 static_cast<png_uint_32>(picture.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    png_set_bgr(w.png);
    // The fourth byte of 32-bit rows is dropped while writing.
    if (picture.Format() == PixelFormat::Bgra32) png_set_filler(w.png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < picture.Height(); ++y)
        png_write_row(w.png, picture.Row(y));
    png_write_end(w.png, nullptr);
    return true;
}

}  // namespace

Status WritePng(const Picture& picture, std::FILE* file) {
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, OnError, OnWarning);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) return Status::Error(ErrorKind::OutOfMemory, "cannot start libpng");
    if (!Encode(w, picture, file)) return Status::Error(ErrorKind::WriteFailed, w.message);
    return Status::Ok();
}

}  // namespace tz
