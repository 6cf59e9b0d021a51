/*
 * Decodes the first frame of a GIF held in memory into a 24-bit picture the size of the GIF's
 * logical screen. Decode gives giflib a read callback over a GifSource cursor, sizes the target
 * from the screen header and fills it white, then walks the records: extensions are skipped,
 * keeping the transparent index a graphic control extension names, and the first image descriptor
 * is drawn by DrawFrame, which ends decoding. ReadGif clears the target on any failure.
 */
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "imageio/DecodeTarget.h"
#include "imageio/ReadOnlyFormats.h"

namespace tz {
namespace {

struct GifSource {
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

// giflib's read callback: copies up to length bytes from the cursor and returns how many, fewer at
// the end of the data; a negative length copies nothing. With 10 bytes left and 16 asked for, 10
// are copied and position reaches the end.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    const size_t count =
        std::min(static_cast<size_t>(std::max(length, 0)), source->bytes.size() - source->position);
    std::memcpy(buffer, source->bytes.data() + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

Status GifFailure(int error) {
    const char* text = GifErrorString(error);
    const ErrorKind kind =
        error == D_GIF_ERR_NOT_ENOUGH_MEM ? ErrorKind::OutOfMemory : ErrorKind::Corrupt;
    return Status::Error(kind, text ? text : "damaged GIF data");
}

// The transparent colour index a graphic control extension names, or -1.
int TransparentIndex(int code, const GifByteType* extension, int current) {
    // In a graphic control extension, extension[0] is the block length, bit 0 of extension[1] says
    // whether a transparent index is given, and extension[4] is that index. Other extensions keep
    // the current value; a control block with the bit clear turns transparency off.
    if (code != GRAPHICS_EXT_FUNC_CODE || !extension || extension[0] < 4) return current;
    return (extension[1] & 0x01) ? extension[4] : -1;
}

Status SkipExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* extension = nullptr;
    if (DGifGetExtension(gif, &code, &extension) == GIF_ERROR) return GifFailure(gif->Error);
    transparent = TransparentIndex(code, extension, transparent);
    // The remaining sub-blocks are read and dropped until giflib reports none are left.
    while (extension) {
        if (DGifGetExtensionNext(gif, &extension) == GIF_ERROR) return GifFailure(gif->Error);
    }
    return Status::Ok();
}

// The rows of an interlaced frame come in four passes.
int FrameRow(int line, int height, bool interlaced) {
    if (!interlaced) return line;
    static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows =
            height > start[pass] ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (line < rows) return start[pass] + line * step[pass];
        line -= rows;
    }
    return -1;
}

Status DrawFrame(GifFileType* gif, int transparent, Picture& dest) {
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours || !colours->Colors) return Status::Error(ErrorKind::Corrupt, "no colour table");
    std::vector<GifPixelType> line;
    try {
        line.resize(static_cast<size_t>(std::max(frame.Width, 0)));
    } catch (const std::bad_alloc&) {
        return Status::Error(ErrorKind::OutOfMemory, "not enough memory to decode");
    }
    for (int i = 0; i < frame.Height; ++i) {
        // Every line is read, even one that falls outside the picture, so that giflib's decoder
        // stays in step with the data.
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return GifFailure(gif->Error);
        const int y = frame.Top + FrameRow(i, frame.Height, frame.Interlace);
        if (y < 0 || y >= dest.Height()) continue;
        for (int x = 0; x < frame.Width; ++x) {
            const int index = line[static_cast<size_t>(x)];
            const int dx = frame.Left + x;
            // Transparent pixels, indexes past the colour table and pixels off the logical screen
            // are skipped, so they keep the white fill.
            if (index == transparent || index >= colours->ColorCount || dx < 0 ||
                dx >= dest.Width()) {
                continue;
            }
            const GifColorType& c = colours->Colors[index];
            uint8_t* out = dest.Pixel(dx, y);
            // Written in BGR order, the order of the Bgr24 target that PrepareDecodeTarget makes
            // by default.
            out[0] = c.Blue, out[1] = c.Green, out[2] = c.Red;
        }
    }
    return Status::Ok();
}

Status Decode(std::span<const uint8_t> bytes, Picture& dest) {
    GifSource source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, ReadFromMemory, &error));
    if (!gif) return GifFailure(error);
    if (Status s = PrepareDecodeTarget(dest, std::max(gif->SWidth, 0), std::max(gif->SHeight, 0));
        !s) {
        return s;
    }
    dest.Fill(255, 255, 255);  // what the first frame leaves uncovered or transparent
    int transparent = -1;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return GifFailure(gif->Error);
        if (record == EXTENSION_RECORD_TYPE) {
            if (Status s = SkipExtension(gif.get(), transparent); !s) return s;
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return GifFailure(gif->Error);
            // Only the first frame is drawn; the rest of the file is never read.
            return DrawFrame(gif.get(), transparent, dest);
        } else {
            // Any other record, including the end of the data, met before an image.
            return Status::Error(ErrorKind::Corrupt, "the GIF holds no picture");
        }
    }
}

}  // namespace

Status ReadGif(std::span<const uint8_t> bytes, Picture& dest) {
    Status s = Decode(bytes, dest);
    if (!s) dest.Clear();
    return s;
}

}  // namespace tz
