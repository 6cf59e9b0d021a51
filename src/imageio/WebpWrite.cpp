/*
 * Encodes a picture as a lossy WebP with libwebp. It imports the 24- or 32-bit rows into a
 * WebPPicture and streams the encoder's output to a stdio file through a writer callback. Pictures
 * larger than WEBP_MAX_DIMENSION on either side are refused before anything is allocated, and
 * libwebp's error codes become error kinds.
 */
#include <webp/encode.h>

#include <cstdio>
#include <memory>
#include <string>

#include "imageio/TiffWebpWrite.h"

namespace tz {
namespace {

// Returns 1 only when every byte reached the file. A 0 makes libwebp stop and report
// VP8_ENC_ERROR_BAD_WRITE.
int WriteToFile(const uint8_t* data, size_t size, const WebPPicture* picture) {
    return std::fwrite(data, 1, size, static_cast<std::FILE*>(picture->custom_ptr)) == size;
}

struct PictureFree {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};

Status EncodeFailure(WebPEncodingError error) {
    switch (error) {
        case VP8_ENC_ERROR_OUT_OF_MEMORY:
        case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY:
            return Status::Error(ErrorKind::OutOfMemory, "not enough memory to write");
        case VP8_ENC_ERROR_BAD_WRITE:
            return Status::Error(ErrorKind::WriteFailed, "write error");
        default:
            return Status::Error(ErrorKind::WriteFailed,
                                 "WebP encoding failed (" + std::to_string(error) + ")");
    }
}

}  // namespace

Status WriteWebp(const Picture& picture, std::FILE* file, int quality) {
    if (picture.Width() > WEBP_MAX_DIMENSION || picture.Height() > WEBP_MAX_DIMENSION) {
        return Status::Error(ErrorKind::TooLarge, "too large for a WebP file (" +
                                                      std::to_string(WEBP_MAX_DIMENSION) +
                                                      " pixels a side at most)");
    }
    WebPConfig config;
    WebPPicture webp;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&webp))
        return Status::Error(ErrorKind::WriteFailed, "cannot start libwebp");
    config.quality = static_cast<float>(quality);
    // Created only after WebPPictureInit succeeds, so the picture's buffers are freed on every
    // later return.
    std::unique_ptr<WebPPicture, PictureFree> owner(&webp);
    webp.width = picture.Width();
    webp.height = picture.Height();
    const int stride = static_cast<int>(picture.RowBytes());
    // The BGRX import skips the fourth byte, so any alpha in a 32-bit picture is dropped.
    const int imported = picture.Format() == PixelFormat::Bgra32
                             ? WebPPictureImportBGRX(&webp, picture.Data(), stride)
                             : WebPPictureImportBGR(&webp, picture.Data(), stride);
    if (!imported) return Status::Error(ErrorKind::OutOfMemory, "not enough memory to write");
    webp.writer = WriteToFile;
    webp.custom_ptr = file;
    if (!WebPEncode(&config, &webp)) return EncodeFailure(webp.error_code);
    return Status::Ok();
}

}  // namespace tz
