#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "app/io/DecodeTarget.h"
#include "app/io/ExifOrientation.h"
#include "app/io/JpegError.h"
#include "app/io/JpegFile.h"

namespace tz {
namespace {

constexpr int kRowBatch = 16;

struct JpegDecoder {
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors{};
    JpegDecoder() { cinfo.err = UseJpegErrorManager(errors); }
    ~JpegDecoder() { jpeg_destroy_decompress(&cinfo); }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    bool IsCmyk() const {
        return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    }
};

// Picks the smallest scale n/8 whose output keeps both sides at least minSide.
void ChooseScale(jpeg_decompress_struct& cinfo, int minSide) {
    const JDIMENSION wanted = static_cast<JDIMENSION>(std::max(minSide, 0));
    cinfo.scale_denom = 8;
    for (unsigned num = 1; num <= 8; ++num) {
        cinfo.scale_num = num;
        jpeg_calc_output_dimensions(&cinfo);
        if (cinfo.output_width >= wanted && cinfo.output_height >= wanted) return;
    }
}

bool ReadHeader(JpegDecoder& d, std::span<const uint8_t> bytes, int minSide) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&d.cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&d.cinfo, TRUE);
    // BGR output fills the picture's rows directly; CMYK goes through a row of its own.
    d.cinfo.out_color_space = d.IsCmyk() ? JCS_CMYK : JCS_EXT_BGR;
    ChooseScale(d.cinfo, minSide);
    return true;
}

void CmykRowToBgr(const uint8_t* cmyk, uint8_t* bgr, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        // Adobe writes the inks inverted (255 = no ink); others store the ink amount itself.
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned ink = inverted ? cmyk[2 - c] : 255u - cmyk[2 - c];
            bgr[c] = static_cast<uint8_t>((ink * k + 127u) / 255u);
        }
    }
}

bool DecodeRows(JpegDecoder& d, Picture& dest, uint8_t* cmykRow) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_start_decompress(&d.cinfo);
    jpeg_decompress_struct& cinfo = d.cinfo;
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        if (cmykRow) {
            JSAMPROW row = cmykRow;
            jpeg_read_scanlines(&cinfo, &row, 1);
            CmykRowToBgr(cmykRow, dest.Row(y), cinfo.output_width, cinfo.saw_Adobe_marker);
            continue;
        }
        JSAMPROW rows[kRowBatch];
        const int count = std::min<int>(kRowBatch, static_cast<int>(cinfo.output_height) - y);
        for (int i = 0; i < count; ++i)
            rows[i] = dest.Row(y + i);
        jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
    }
    // jpeg_finish_decompress is left out on purpose: it would only look for the end marker, and
    // a file that lacks nothing else still gives a whole picture.
    return true;
}

int OrientationOf(const jpeg_decompress_struct& cinfo) {
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 &&
            std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            return ExifOrientation(std::span<const uint8_t>(m->data, m->data_length));
        }
    }
    return 1;
}

Status Decode(std::span<const uint8_t> bytes, Picture& dest, int minSide) {
    JpegDecoder d;
    if (!ReadHeader(d, bytes, minSide)) return JpegFailure(d.errors, ErrorKind::Corrupt);
    const int orientation = OrientationOf(d.cinfo);
    if (Status s = PrepareDecodeTarget(dest, d.cinfo.output_width, d.cinfo.output_height); !s) {
        return s;
    }
    std::unique_ptr<uint8_t[]> cmykRow;
    try {
        if (d.IsCmyk()) cmykRow.reset(new uint8_t[size_t{d.cinfo.output_width} * 4]);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory to decode");
    }
    if (!DecodeRows(d, dest, cmykRow.get())) return JpegFailure(d.errors, ErrorKind::Corrupt);
    return ApplyOrientation(dest, orientation);
}

}  // namespace

Status ReadJpeg(std::span<const uint8_t> bytes, Picture& dest, int minSide) {
    Status s = Decode(bytes, dest, minSide);
    if (!s) dest.Clear();
    return s;
}

}  // namespace tz
