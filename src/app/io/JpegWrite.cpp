/*
 * Encodes a Picture as JPEG onto an open stdio file through libjpeg. WriteJpeg owns a JpegEncoder,
 * whose destructor destroys the compressor on every path out. Encode arms the error jump before
 * any libjpeg call, so a libjpeg error returns false, and WriteJpeg turns the recorded error into
 * a WriteFailed status. The EXIF block, when given, goes out as an APP1 marker after compression
 * starts and before the first scanline.
 */
#include <algorithm>

#include "app/io/JpegError.h"
#include "app/io/JpegFile.h"

namespace tz {
namespace {

// Rows handed to libjpeg per call; the last batch holds only what is left, so a 40-row picture
// goes in as 16, 16 and 8.
constexpr int kRowBatch = 16;

struct JpegEncoder {
    jpeg_compress_struct cinfo{};
    JpegErrorManager errors{};
    JpegEncoder() { cinfo.err = UseJpegErrorManager(errors); }
    ~JpegEncoder() { jpeg_destroy_compress(&cinfo); }
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;
};

void Configure(jpeg_compress_struct& cinfo, const Picture& picture, int quality, bool withExif) {
    cinfo.image_width = static_cast<JDIMENSION>(picture.Width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.Height());
    cinfo.input_components = picture.BytesPerPixel();
    // BGRX: libjpeg skips the fourth byte, so 32-bit rows go in as they are, alpha left out.
    cinfo.in_color_space = picture.Format() == PixelFormat::Bgra32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);  // YCbCr, 4:2:0, baseline
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The EXIF standard wants its APP1 marker first; a JFIF marker would come before it.
    cinfo.write_JFIF_header = withExif ? FALSE : TRUE;
}

bool Encode(JpegEncoder& e, const Picture& picture, std::FILE* file, int quality,
            std::span<const uint8_t> exifBlock) {
    // A libjpeg error longjmps back here and returns false; the encoder's destructor still
    // destroys cinfo afterwards.
    if (setjmp(e.errors.jump)) return false;
    jpeg_compress_struct& cinfo = e.cinfo;
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    Configure(cinfo, picture, quality, !exifBlock.empty());
    jpeg_start_compress(&cinfo, TRUE);
    if (!exifBlock.empty()) {
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exifBlock.data(),
                          static_cast<unsigned>(exifBlock.size()));
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        JSAMPROW rows[kRowBatch];
        const int count = std::min<int>(kRowBatch, picture.Height() - y);
        // libjpeg takes non-const rows but only reads them.
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(picture.Row(y + i));
        jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

}  // namespace

Status WriteJpeg(const Picture& picture, std::FILE* file, int quality,
                 std::span<const uint8_t> exifBlock) {
    JpegEncoder e;
    if (!Encode(e, picture, file, quality, exifBlock)) {
        return JpegFailure(e.errors, ErrorKind::WriteFailed);
    }
    return Status::Ok();
}

}  // namespace tz
