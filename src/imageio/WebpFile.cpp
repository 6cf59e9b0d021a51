/*
 * Decodes a still WebP picture into a 24-bit picture with libwebp's advanced decoder, writing
 * straight into the picture's own rows. Decode first reads the bitstream features and refuses
 * animated files. Pictures without alpha decode directly as BGR into `dest`. Pictures with alpha
 * decode as premultiplied BGRA into a temporary 32-bit picture, which FlattenOverWhite then
 * reduces to three bytes per pixel. WebpFailure maps libwebp's status codes to error kinds, and
 * ReadWebp empties `dest` on any failure.
 */
#include <webp/decode.h>

#include <string>

#include "imageio/DecodeTarget.h"
#include "imageio/OverWhite.h"
#include "imageio/ReadOnlyFormats.h"

namespace tz {
namespace {

Status WebpFailure(VP8StatusCode code) {
    switch (code) {
        case VP8_STATUS_OUT_OF_MEMORY:
            return Status::Error(ErrorKind::OutOfMemory, "not enough memory to decode");
        case VP8_STATUS_UNSUPPORTED_FEATURE:
            return Status::Error(ErrorKind::Unsupported, "an unsupported WebP variant");
        case VP8_STATUS_NOT_ENOUGH_DATA:
            return Status::Error(ErrorKind::Corrupt, "the file is cut off");
        default:
            return Status::Error(ErrorKind::Corrupt, "damaged WebP data");
    }
}

// Decodes into `target`'s rows, which must have the size of the picture.
VP8StatusCode DecodeInto(std::span<const uint8_t> bytes, WEBP_CSP_MODE mode, Picture& target) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return VP8_STATUS_INVALID_PARAM;
    config.output.colorspace = mode;
    // External memory makes libwebp decode into the buffer given below, bounded by its stride and
    // size, instead of allocating its own.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = target.Data();
    config.output.u.RGBA.stride = static_cast<int>(target.RowBytes());
    config.output.u.RGBA.size = target.ByteSize();
    const VP8StatusCode code = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);  // frees nothing of ours: the memory is external
    return code;
}

void FlattenOverWhite(const Picture& bgra, Picture& dest) {
    for (int y = 0; y < dest.Height(); ++y) {
        const uint8_t* in = bgra.Row(y);
        uint8_t* out = dest.Row(y);
        for (int x = 0; x < dest.Width(); ++x, in += 4, out += 3) {
            for (int c = 0; c < 3; ++c)
                out[c] = PremultipliedOverWhite(in[c], in[3]);
        }
    }
}

Status Decode(std::span<const uint8_t> bytes, Picture& dest) {
    WebPBitstreamFeatures features;
    if (VP8StatusCode code = WebPGetFeatures(bytes.data(), bytes.size(), &features);
        code != VP8_STATUS_OK) {
        return WebpFailure(code);
    }
    if (features.has_animation) {
        return Status::Error(ErrorKind::Unsupported, "animated WebP files are not read");
    }
    const auto width = static_cast<uint64_t>(features.width);
    const auto height = static_cast<uint64_t>(features.height);
    if (!features.has_alpha) {
        if (Status s = PrepareDecodeTarget(dest, width, height); !s) return s;
        const VP8StatusCode code = DecodeInto(bytes, MODE_BGR, dest);
        return code == VP8_STATUS_OK ? Status::Ok() : WebpFailure(code);
    }
    Picture premultiplied;
    if (Status s = PrepareDecodeTarget(premultiplied, width, height, PixelFormat::Bgra32); !s) {
        return s;
    }
    // MODE_bgrA is libwebp's premultiplied mode, which matches what PremultipliedOverWhite takes
    // along with each pixel's fourth byte.
    if (VP8StatusCode code = DecodeInto(bytes, MODE_bgrA, premultiplied); code != VP8_STATUS_OK) {
        return WebpFailure(code);
    }
    // `dest` is sized only after the alpha decode succeeds; the temporary picture is freed when
    // Decode returns.
    if (Status s = PrepareDecodeTarget(dest, width, height); !s) return s;
    FlattenOverWhite(premultiplied, dest);
    return Status::Ok();
}

}  // namespace

Status ReadWebp(std::span<const uint8_t> bytes, Picture& dest) {
    Status s = Decode(bytes, dest);
    if (!s) dest.Clear();
    return s;
}

}  // namespace tz
