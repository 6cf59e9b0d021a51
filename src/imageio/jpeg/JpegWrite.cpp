#include <omp.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

#include "imageio/ImageIO.h"
#include "imageio/jpeg/JpegError.h"
#include "imageio/jpeg/JpegFile.h"
#include "imageio/jpeg/JpegLayout.h"

namespace tz {
namespace {

constexpr int kRowBatch = 16;

struct JpegEncoder {
    jpeg_compress_struct cinfo{};
    JpegErrorManager errors{};
    JpegEncoder() { cinfo.err = UseJpegErrorManager(errors); }
    ~JpegEncoder() { jpeg_destroy_compress(&cinfo); }
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;
};

// The rows [Top, Top + Count) of the picture, encoded as a picture of their own, with a restart
// interval of RestartInterval MCUs (0: none) and the EXIF block when there is one.
struct EncodeRequest {
    int Top = 0;
    int Count = 0;
    int Quality = 0;
    unsigned RestartInterval = 0;
    std::span<const uint8_t> ExifBlock;
    ChromaSampling Chroma = ChromaSampling::Halved;
};

void Configure(jpeg_compress_struct& cinfo, const Picture& picture, const EncodeRequest& request) {
    cinfo.image_width = static_cast<JDIMENSION>(picture.Width());
    cinfo.image_height = static_cast<JDIMENSION>(request.Count);
    cinfo.input_components = picture.BytesPerPixel();
    // BGRX: libjpeg skips the fourth byte, so 32-bit rows go in as they are, alpha left out.
    cinfo.in_color_space = picture.Format() == PixelFormat::Bgra32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);  // YCbCr, 4:2:0, baseline, the standard Huffman tables
    jpeg_set_quality(&cinfo, request.Quality, TRUE);
    if (request.Chroma == ChromaSampling::Full) {
        cinfo.comp_info[0].h_samp_factor = 1;
        cinfo.comp_info[0].v_samp_factor = 1;
    }
    cinfo.restart_interval = request.RestartInterval;
    // The EXIF standard wants its APP1 marker first; a JFIF marker would come before it.
    cinfo.write_JFIF_header = request.ExifBlock.empty() ? TRUE : FALSE;
}

bool Encode(JpegEncoder& e, const Picture& picture, std::FILE* file, const EncodeRequest& request) {
    if (setjmp(e.errors.jump)) return false;
    jpeg_compress_struct& cinfo = e.cinfo;
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    Configure(cinfo, picture, request);
    jpeg_start_compress(&cinfo, TRUE);
    if (!request.ExifBlock.empty()) {
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, request.ExifBlock.data(),
                          static_cast<unsigned>(request.ExifBlock.size()));
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = request.Top + static_cast<int>(cinfo.next_scanline);
        JSAMPROW rows[kRowBatch];
        const int count =
            std::min<int>(kRowBatch, static_cast<int>(cinfo.image_height - cinfo.next_scanline));
        // libjpeg takes non-const rows but only reads them.
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(picture.Row(y + i));
        jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(count));
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

// Where the rows to encode come from: a picture in memory, or bands made on request.
class RowSource {
  public:
    explicit RowSource(const Picture& picture) : picture_(&picture) {}
    explicit RowSource(const PictureBands& bands) : bands_(&bands) {}

    int Width() const { return picture_ ? picture_->Width() : bands_->Width; }
    bool Stopped() const { return bands_ && bands_->Stopped && bands_->Stopped(); }
    int Height() const { return picture_ ? picture_->Height() : bands_->Height; }

    // The picture that holds the rows [top, top + count) and the row of it where they start.
    // Bands are made into `scratch`; may throw std::bad_alloc.
    std::pair<const Picture*, int> Rows(int top, int count, Picture& scratch) const {
        if (picture_) return {picture_, top};
        scratch.SetSize(bands_->Width, count, PixelFormat::Bgr24);
        bands_->Fill(top, scratch);
        return {&scratch, 0};
    }

  private:
    const Picture* picture_ = nullptr;
    const PictureBands* bands_ = nullptr;
};

// ---- Large pictures: strips encoded on all cores ----
// A large picture is cut into strips of whole MCU rows, each encoded on its own with a restart
// interval as long as a strip. The decoder starts the DC prediction afresh at every restart
// marker, as each strip's encoder did, and chroma is averaged within MCUs, so every block has
// the coefficients a single encoder would give it: the file decodes to the same pixels. The
// strips depend only on the picture's size and sampling, never on the number of threads.

constexpr int kStripMcuRows = 8;
constexpr int64_t kStripsFromPixels = int64_t{1} << 20;
constexpr int kMaxSide = 65500;  // larger pictures go the plain way, which refuses them
// Strips encoded at once for every thread: enough that a slow strip seldom holds the others up.
constexpr int kStripsPerThread = 4;

// The side of an MCU in pixels: 16 x 16 at 4:2:0, 8 x 8 at 4:4:4.
int McuSide(ChromaSampling chroma) {
    return chroma == ChromaSampling::Full ? 8 : 16;
}

// Rows in a strip, or 0 when the picture is encoded in one go.
int StripRows(int width, int height, ChromaSampling chroma) {
    if (int64_t{width} * height < kStripsFromPixels || width > kMaxSide || height > kMaxSide)
        return 0;
    // The restart interval, a strip's MCUs, is a 16-bit number: 8 MCU rows of the widest
    // picture (8188 MCUs of 8 pixels) still fit.
    const int rows = kStripMcuRows * McuSide(chroma);
    return height > rows ? rows : 0;
}

// One strip's file, in memory.
struct EncodedStrip {
    char* bytes = nullptr;
    size_t size = 0;
    EncodedStrip() = default;
    EncodedStrip(const EncodedStrip&) = delete;
    EncodedStrip& operator=(const EncodedStrip&) = delete;
    ~EncodedStrip() { std::free(bytes); }

    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(bytes), size};
    }
};

bool EncodeStrip(const Picture& picture, const EncodeRequest& request, EncodedStrip& strip) {
    std::FILE* memory = open_memstream(&strip.bytes, &strip.size);
    if (!memory) return false;
    JpegEncoder e;
    const bool encoded = Encode(e, picture, memory, request);
    return std::fclose(memory) == 0 && encoded;
}

// The strip's scan data is followed by the end marker, as libjpeg writes it.
bool EndsAfterScan(const EncodedStrip& strip, const JpegLayout& layout) {
    const std::span<const uint8_t> bytes = strip.Bytes();
    return layout.ScanData + 2 <= bytes.size() && bytes[bytes.size() - 2] == 0xFF &&
           bytes.back() == 0xD9;
}

bool Put(std::FILE* file, const uint8_t* bytes, size_t count) {
    return std::fwrite(bytes, 1, count, file) == count;
}

// The strip's layout, checked: its scan data ends with the end marker.
bool LayoutOf(const EncodedStrip& strip, JpegLayout& layout) {
    return FindJpegLayout(strip.Bytes(), layout) && EndsAfterScan(strip, layout);
}

// The first strip's markers, with the full height.
bool PutHead(const EncodedStrip& first, const JpegLayout& layout, int height, std::FILE* file) {
    std::vector<uint8_t> head(first.Bytes().begin(), first.Bytes().begin() + layout.ScanData);
    SetFrameHeight(head, layout, static_cast<unsigned>(height));
    return Put(file, head.data(), head.size());
}

// Strip `index`'s scan data, then the restart marker that follows it or the end marker.
bool PutScan(const EncodedStrip& strip, const JpegLayout& layout, int index, bool last,
             std::FILE* file) {
    const std::span<const uint8_t> bytes = strip.Bytes();
    const uint8_t next[2] = {0xFF, static_cast<uint8_t>(0xD0 + index % 8)};
    const uint8_t end[2] = {0xFF, 0xD9};
    return Put(file, bytes.data() + layout.ScanData, bytes.size() - 2 - layout.ScanData) &&
           Put(file, last ? end : next, 2);
}

// Encodes one strip of rows into `strip`; false when memory or the encoder failed.
bool EncodeStripOf(const RowSource& source, EncodeRequest request, Picture& scratch,
                   EncodedStrip& strip) {
    try {
        const auto [picture, first] = source.Rows(request.Top, request.Count, scratch);
        request.Top = first;
        return EncodeStrip(*picture, request, strip);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The strips are encoded a round at a time on all cores and written in order as each round
// ends, so that only a round's strips are held, never the whole file.
Status WriteStrips(const RowSource& source, std::FILE* file, int stripRows, int quality,
                   std::span<const uint8_t> exifBlock, ChromaSampling chroma) {
    const int count = (source.Height() + stripRows - 1) / stripRows;
    const int mcuSide = McuSide(chroma);
    const auto interval =
        static_cast<unsigned>((source.Width() + mcuSide - 1) / mcuSide * (stripRows / mcuSide));
    const int round = kStripsPerThread * std::max(omp_get_max_threads(), 1);
    std::vector<Picture> scratches(static_cast<size_t>(omp_get_max_threads()));
    for (int begin = 0; begin < count; begin += round) {
        const int end = std::min(begin + round, count);
        std::vector<EncodedStrip> strips(static_cast<size_t>(end - begin));
        std::vector<char> encoded(strips.size(), 0);
#pragma omp parallel for schedule(dynamic, 1)
        for (int i = begin; i < end; ++i) {
            const int top = i * stripRows;
            const EncodeRequest request{
                top,      std::min(stripRows, source.Height() - top),      quality,
                interval, i == 0 ? exifBlock : std::span<const uint8_t>(), chroma};
            encoded[i - begin] =
                EncodeStripOf(source, request, scratches[omp_get_thread_num()], strips[i - begin]);
        }
        if (source.Stopped()) return Status::Error(ErrorKind::Cancelled, "stopped");
        if (std::find(encoded.begin(), encoded.end(), 0) != encoded.end())
            return Status::Error(ErrorKind::OutOfMemory, "no memory to encode the JPEG file");
        for (int i = begin; i < end; ++i) {
            JpegLayout layout;
            const EncodedStrip& strip = strips[i - begin];
            if (!LayoutOf(strip, layout))
                return Status::Error(ErrorKind::WriteFailed, "JPEG strip without a scan");
            if ((i == 0 && !PutHead(strip, layout, source.Height(), file)) ||
                !PutScan(strip, layout, i, i + 1 == count, file))
                return Status::Error(ErrorKind::WriteFailed, "could not write the JPEG file");
        }
    }
    return Status::Ok();
}

Status WriteRows(const RowSource& source, std::FILE* file, int quality,
                 std::span<const uint8_t> exifBlock, ChromaSampling chroma) {
    if (const int stripRows = StripRows(source.Width(), source.Height(), chroma); stripRows > 0)
        return WriteStrips(source, file, stripRows, quality, exifBlock, chroma);
    Picture scratch;
    const Picture* picture = nullptr;
    int first = 0;
    try {
        std::tie(picture, first) = source.Rows(0, source.Height(), scratch);
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "no memory to encode the JPEG file");
    }
    if (source.Stopped()) return Status::Error(ErrorKind::Cancelled, "stopped");
    JpegEncoder e;
    if (!Encode(e, *picture, file, {first, source.Height(), quality, 0, exifBlock, chroma}))
        return JpegFailure(e.errors, ErrorKind::WriteFailed);
    return Status::Ok();
}

}  // namespace

Status WriteJpeg(const Picture& picture, std::FILE* file, int quality,
                 std::span<const uint8_t> exifBlock, ChromaSampling chroma) {
    return WriteRows(RowSource(picture), file, quality, exifBlock, chroma);
}

Status WriteJpegBands(const PictureBands& bands, std::FILE* file, int quality) {
    return WriteRows(RowSource(bands), file, quality, {}, ChromaSampling::Halved);
}

}  // namespace tz
