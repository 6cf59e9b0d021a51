#include <omp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "imageio/DecodeTarget.h"
#include "imageio/ExifOrientation.h"
#include "imageio/jpeg/JpegEighth.h"
#include "imageio/jpeg/JpegError.h"
#include "imageio/jpeg/JpegFile.h"
#include "imageio/jpeg/JpegRestartPart.h"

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

// Decodes the rows from the decoder's next one up to `end` (exclusive) into `dest`, the
// decoder's row r going to the picture's row r + `offset`.
void ReadRows(jpeg_decompress_struct& cinfo, Picture& dest, uint8_t* cmykRow, JDIMENSION end,
              JDIMENSION offset = 0) {
    while (cinfo.output_scanline < end) {
        const int y = static_cast<int>(cinfo.output_scanline);
        const int row = y + static_cast<int>(offset);
        if (cmykRow) {
            JSAMPROW cmyk = cmykRow;
            jpeg_read_scanlines(&cinfo, &cmyk, 1);
            CmykRowToBgr(cmykRow, dest.Row(row), cinfo.output_width, cinfo.saw_Adobe_marker);
            continue;
        }
        JSAMPROW rows[kRowBatch];
        const int count = std::min<int>(kRowBatch, static_cast<int>(end) - y);
        for (int i = 0; i < count; ++i)
            rows[i] = dest.Row(row + i);
        jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
    }
}

// jpeg_finish_decompress is left out on purpose: it would only look for the end marker, and a
// file that lacks nothing else still gives a whole picture.
bool DecodeRows(JpegDecoder& d, Picture& dest, uint8_t* cmykRow, JDIMENSION end) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_start_decompress(&d.cinfo);
    ReadRows(d.cinfo, dest, cmykRow, end);
    return AllScansRead(d.cinfo, d.errors);
}

// Sequential pictures of half a megapixel and more are decoded by two decoders at once, each row
// exactly as one decoder would. Where the file has restart markers at the starts of MCU rows,
// the lower decoder reads a file of its own made of the data from a marker near the middle on
// (CutAtRestart), and drops its first MCU row, whose colour smoothing lacks the row above.
// Otherwise it reads the whole file and skips to a row further down; it still reads the skipped
// rows' data, without making pixels of it, so the upper part is then the larger.
constexpr int64_t kSplitFromPixels = int64_t{1} << 19;

// The rows of the picture the lower decoder makes: from `Top` on, its own first `Skip` rows
// dropped, out of `Bytes`.
struct LowerPart {
    std::span<const uint8_t> Bytes;
    JDIMENSION Top = 0;
    JDIMENSION Skip = 0;
};

// The lower part's rows and file, or no rows (Top 0) when the picture is decoded in one go.
LowerPart ChooseLowerPart(const jpeg_decompress_struct& cinfo, std::span<const uint8_t> bytes,
                          bool cmyk, RestartPart& cut) {
    const int64_t pixels = int64_t{cinfo.output_width} * cinfo.output_height;
    if (cmyk || cinfo.progressive_mode || pixels < kSplitFromPixels || omp_get_max_threads() < 2)
        return {};
    // Whole groups of rows, as the decoder produces them.
    const JDIMENSION group =
        static_cast<JDIMENSION>(cinfo.max_v_samp_factor * cinfo.min_DCT_scaled_size);
    if (CutAtRestart(bytes, cinfo, cinfo.image_height / 2, cut)) {
        // Full-size rows come in whole blocks, so the cut's row scales exactly.
        const JDIMENSION top = cut.FirstRow * cinfo.scale_num / cinfo.scale_denom;
        return {cut.Bytes, top + group, group};
    }
    const JDIMENSION top = cinfo.output_height * 3 / 5 / group * group;
    return {bytes, top, top};
}

// What the lower decoder takes from the upper one's settings, copied before either starts: the
// upper decoder's start writes its fields while the lower one would read them.
struct OutputSettings {
    J_COLOR_SPACE ColorSpace;
    unsigned ScaleNum, ScaleDenom;
    JDIMENSION Width, Height;
};

// The rows from `lower.Top` on, by a decoder of their own with the upper one's settings.
bool DecodeLowerRows(JpegDecoder& d, const LowerPart& lower, const OutputSettings& upper,
                     Picture& dest) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, lower.Bytes.data(), static_cast<unsigned long>(lower.Bytes.size()));
    jpeg_read_header(&d.cinfo, TRUE);
    d.cinfo.out_color_space = upper.ColorSpace;
    d.cinfo.scale_num = upper.ScaleNum;
    d.cinfo.scale_denom = upper.ScaleDenom;
    jpeg_start_decompress(&d.cinfo);
    const JDIMENSION offset = lower.Top - lower.Skip;
    if (d.cinfo.output_width != upper.Width || d.cinfo.output_height != upper.Height - offset) {
        return false;  // cannot happen with the same header and settings
    }
    jpeg_skip_scanlines(&d.cinfo, lower.Skip);
    ReadRows(d.cinfo, dest, nullptr, d.cinfo.output_height, offset);
    return AllScansRead(d.cinfo, d.errors);
}

// All rows, split between two threads where ChooseLowerPart allows.
Status DecodeAllRows(JpegDecoder& d, std::span<const uint8_t> bytes, Picture& dest,
                     uint8_t* cmykRow) {
    RestartPart cut;
    const LowerPart lower = ChooseLowerPart(d.cinfo, bytes, cmykRow != nullptr, cut);
    if (lower.Top == 0) {
        if (DecodeRows(d, dest, cmykRow, d.cinfo.output_height)) return Status::Ok();
        return JpegFailure(d.errors, ErrorKind::Corrupt);
    }
    const OutputSettings upper{d.cinfo.out_color_space, d.cinfo.scale_num, d.cinfo.scale_denom,
                               d.cinfo.output_width, d.cinfo.output_height};
    JpegDecoder lowerDecoder;
    bool upperDone = false, lowerDone = false;
#pragma omp parallel sections num_threads(2)
    {
#pragma omp section
        upperDone = DecodeRows(d, dest, nullptr, lower.Top);
#pragma omp section
        lowerDone = DecodeLowerRows(lowerDecoder, lower, upper, dest);
    }
    if (!upperDone) return JpegFailure(d.errors, ErrorKind::Corrupt);
    if (!lowerDone) return JpegFailure(lowerDecoder.errors, ErrorKind::Corrupt);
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

// Each block of a Huffman-coded scan takes one bit at least: a file with fewer bits than the
// blocks of its components is cut off, and decoding it would only take memory (a progressive
// picture keeps the coefficients of all its blocks). Arithmetic coding needs less.
bool ShortForItsBlocks(const jpeg_decompress_struct& cinfo, size_t bytes) {
    if (cinfo.arith_code) return false;
    uint64_t blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        blocks +=
            uint64_t{cinfo.comp_info[c].width_in_blocks} * cinfo.comp_info[c].height_in_blocks;
    return blocks > uint64_t{bytes} * 8;
}

// Orientations 5 to 8 turn the picture a quarter.
StoredSize UprightSize(const jpeg_decompress_struct& cinfo, int orientation) {
    const int width = static_cast<int>(cinfo.image_width);
    const int height = static_cast<int>(cinfo.image_height);
    if (orientation >= 5 && orientation <= 8) return {height, width};
    return {width, height};
}

Status Decode(std::span<const uint8_t> bytes, Picture& dest, int minSide, StoredSize* stored) {
    JpegDecoder d;
    if (!ReadHeader(d, bytes, minSide)) return JpegFailure(d.errors, ErrorKind::Corrupt);
    const int orientation = OrientationOf(d.cinfo);
    // A claim beyond the size limit is TooLarge, whether or not the data could hold it.
    if (Status s = CheckDecodeSize(d.cinfo.output_width, d.cinfo.output_height); !s) return s;
    if (ShortForItsBlocks(d.cinfo, bytes.size())) {
        return Status::Error(ErrorKind::Corrupt, "the data is too short for the picture's size");
    }
    if (Status s = PrepareDecodeTarget(dest, d.cinfo.output_width, d.cinfo.output_height); !s) {
        return s;
    }
    if (stored) *stored = UprightSize(d.cinfo, orientation);
    if (DecodeEighthScale(d.cinfo, dest)) return ApplyOrientation(dest, orientation);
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

Status ReadJpeg(std::span<const uint8_t> bytes, Picture& dest, int minSide, StoredSize* stored) {
    Status s = Decode(bytes, dest, minSide, stored);
    if (!s) dest.Clear();
    return s;
}

}  // namespace tz
