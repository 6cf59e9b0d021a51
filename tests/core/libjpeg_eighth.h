// A JPEG decoded at 1/8 by libjpeg-turbo alone, and by the program's DC-only decoder: the two
// sides of every comparison of that decoder, for the tests and the fuzz target.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "base/Picture.h"
#include "imageio/jpeg/JpegEighth.h"
#include "imageio/jpeg/JpegError.h"

namespace tz::testing {

// A libjpeg decompressor that has read the header of `bytes` (HeaderRead false when it could
// not), set to scale 1/8 with BGR output.
struct EighthReader {
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors{};
    bool HeaderRead = false;

    explicit EighthReader(const std::vector<uint8_t>& bytes) {
        cinfo.err = UseJpegErrorManager(errors);
        jpeg_create_decompress(&cinfo);
        if (setjmp(errors.jump)) return;  // jpeg_mem_src refuses empty input too
        jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        cinfo.scale_num = 1;
        cinfo.scale_denom = 8;
        cinfo.out_color_space = JCS_EXT_BGR;
        jpeg_calc_output_dimensions(&cinfo);
        HeaderRead = true;
    }
    ~EighthReader() { jpeg_destroy_decompress(&cinfo); }
    EighthReader(const EighthReader&) = delete;
    EighthReader& operator=(const EighthReader&) = delete;

    int64_t OutputPixels() const { return int64_t{cinfo.output_width} * cinfo.output_height; }
    Picture OutputPicture() const {
        return Picture(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    }
};

// libjpeg-turbo's own 1/8 decode; empty when it reports an error.
inline Picture LibjpegEighth(const std::vector<uint8_t>& bytes) {
    EighthReader reader(bytes);
    if (!reader.HeaderRead) return {};
    Picture picture = reader.OutputPicture();
    if (setjmp(reader.errors.jump)) return {};
    jpeg_start_decompress(&reader.cinfo);
    while (reader.cinfo.output_scanline < reader.cinfo.output_height) {
        JSAMPROW row = picture.Row(static_cast<int>(reader.cinfo.output_scanline));
        jpeg_read_scanlines(&reader.cinfo, &row, 1);
    }
    return picture;
}

// The DC-only decode; empty when it hands the file back to libjpeg.
inline Picture DcOnlyEighth(const std::vector<uint8_t>& bytes) {
    EighthReader reader(bytes);
    if (!reader.HeaderRead) return {};
    Picture picture = reader.OutputPicture();
    if (!DecodeEighthScale(reader.cinfo, picture)) return {};
    return picture;
}

}  // namespace tz::testing
