#include <omp.h>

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

// Decodes the rows from the decoder's next one up to `end` (exclusive) into `dest`.
void ReadRows(jpeg_decompress_struct& cinfo, Picture& dest, uint8_t* cmykRow, JDIMENSION end) {
    while (cinfo.output_scanline < end) {
        const int y = static_cast<int>(cinfo.output_scanline);
        if (cmykRow) {
            JSAMPROW row = cmykRow;
            jpeg_read_scanlines(&cinfo, &row, 1);
            CmykRowToBgr(cmykRow, dest.Row(y), cinfo.output_width, cinfo.saw_Adobe_marker);
            continue;
        }
        JSAMPROW rows[kRowBatch];
        const int count = std::min<int>(kRowBatch, static_cast<int>(end) - y);
        for (int i = 0; i < count; ++i)
            rows[i] = dest.Row(y + i);
        jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
    }
}

// jpeg_finish_decompress is left out on purpose: it would only look for the end marker, and a
// file that lacks nothing else still gives a whole picture.
bool DecodeRows(JpegDecoder& d, Picture& dest, uint8_t* cmykRow, JDIMENSION end) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_start_decompress(&d.cinfo);
    ReadRows(d.cinfo, dest, cmykRow, end);
    return true;
}

// Large baseline pictures are decoded by two decoders at once: one from the top, the other
// skipping to a row further down (it still reads the skipped rows' data, but does not decode
// them into pixels) and going on from there. Both decode each row exactly as one decoder would.
// The upper part is the larger, as the lower decoder spends time on the skip.
constexpr int64_t kSplitFromPixels = int64_t{2} << 20;

// The first row of the lower part, or 0 when the picture is decoded in one go.
JDIMENSION SplitRow(const jpeg_decompress_struct& cinfo, bool cmyk) {
    const int64_t pixels = int64_t{cinfo.output_width} * cinfo.output_height;
    if (cmyk || cinfo.progressive_mode || pixels < kSplitFromPixels || omp_get_max_threads() < 2)
        return 0;
    // Whole groups of rows, as the decoder produces them.
    const JDIMENSION group =
        static_cast<JDIMENSION>(cinfo.max_v_samp_factor * cinfo.min_DCT_scaled_size);
    return cinfo.output_height * 3 / 5 / group * group;
}

// The rows from `split` on, by a decoder of their own with the same settings as `upper`.
bool DecodeLowerRows(JpegDecoder& d, std::span<const uint8_t> bytes,
                     const jpeg_decompress_struct& upper, Picture& dest, JDIMENSION split) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    d.cinfo.out_color_space = upper.out_color_space;
    d.cinfo.scale_num = upper.scale_num;
    d.cinfo.scale_denom = upper.scale_denom;
    jpeg_start_decompress(&d.cinfo);
    if (d.cinfo.output_width != upper.output_width ||
        d.cinfo.output_height != upper.output_height) {
        return false;  // cannot happen with the same bytes and settings
    }
    jpeg_skip_scanlines(&d.cinfo, split);
    ReadRows(d.cinfo, dest, nullptr, d.cinfo.output_height);
    return true;
}

// All rows, split between two threads where SplitRow allows.
Status DecodeAllRows(JpegDecoder& d, std::span<const uint8_t> bytes, Picture& dest,
                     uint8_t* cmykRow) {
    const JDIMENSION split = SplitRow(d.cinfo, cmykRow != nullptr);
    if (split == 0) {
        if (DecodeRows(d, dest, cmykRow, d.cinfo.output_height)) return Status::Ok();
        return JpegFailure(d.errors, ErrorKind::Corrupt);
    }
    JpegDecoder lower;
    bool upperDone = false, lowerDone = false;
#pragma omp parallel sections num_threads(2)
    {
#pragma omp section
        upperDone = DecodeRows(d, dest, nullptr, split);
#pragma omp section
        lowerDone = DecodeLowerRows(lower, bytes, d.cinfo, dest, split);
    }
    if (!upperDone) return JpegFailure(d.errors, ErrorKind::Corrupt);
    if (!lowerDone) return JpegFailure(lower.errors, ErrorKind::Corrupt);
    return Status::Ok();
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
    if (Status decoded = DecodeAllRows(d, bytes, dest, cmykRow.get()); !decoded) return decoded;
    return ApplyOrientation(dest, orientation);
}

}  // namespace

Status ReadJpeg(std::span<const uint8_t> bytes, Picture& dest, int minSide) {
    Status s = Decode(bytes, dest, minSide);
    if (!s) dest.Clear();
    return s;
}

}  // namespace tz
