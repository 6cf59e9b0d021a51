/*
 * Maps a picture file to a PictureFormat value in two independent ways: by the extension of its
 * name, lowercased first, or by the signature at the start of its bytes. Neither function consults
 * the other, so a caller can compare the two results to spot a misnamed file. FormatName turns
 * either result into a display name.
 */
#include "imageio/PictureFormat.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace tz {
namespace {

// True only when `bytes` holds all `length` signature bytes at `offset`. The size test comes
// first, so a short or empty span never reaches memcmp and just fails to match.
bool StartsWith(std::span<const uint8_t> bytes, size_t offset, const char* signature,
                size_t length) {
    return bytes.size() >= offset + length &&
           std::memcmp(bytes.data() + offset, signature, length) == 0;
}

}  // namespace

PictureFormat FormatFromExtension(const std::string& path) {
    // extension() keeps the dot, so "Photo.JPG" gives ".JPG", which is lowered to ".jpg" below. A
    // name without a dot gives an empty string and ends as Unknown.
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".jpg" || ext == ".jpeg") return PictureFormat::Jpeg;
    if (ext == ".png") return PictureFormat::Png;
    if (ext == ".bmp") return PictureFormat::Bmp;
    if (ext == ".gif") return PictureFormat::Gif;
    if (ext == ".tif" || ext == ".tiff") return PictureFormat::Tiff;
    if (ext == ".webp") return PictureFormat::Webp;
    return PictureFormat::Unknown;
}

PictureFormat FormatFromContent(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, 0, "\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
    if (StartsWith(bytes, 0, "\x89PNG\r\n\x1A\n", 8)) return PictureFormat::Png;
    if (StartsWith(bytes, 0, "BM", 2)) return PictureFormat::Bmp;
    if (StartsWith(bytes, 0, "GIF87a", 6) || StartsWith(bytes, 0, "GIF89a", 6)) {
        return PictureFormat::Gif;
    }
    if (StartsWith(bytes, 0, "II*\0", 4) || StartsWith(bytes, 0, "MM\0*", 4)) {
        return PictureFormat::Tiff;
    }
    // A WebP file is a RIFF container whose type name sits at offset 8, after the four-byte chunk
    // size, so both places must match.
    if (StartsWith(bytes, 0, "RIFF", 4) && StartsWith(bytes, 8, "WEBP", 4)) {
        return PictureFormat::Webp;
    }
    return PictureFormat::Unknown;
}

const char* FormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Jpeg:
            return "JPEG";
        case PictureFormat::Png:
            return "PNG";
        case PictureFormat::Bmp:
            return "BMP";
        case PictureFormat::Gif:
            return "GIF";
        case PictureFormat::Tiff:
            return "TIFF";
        case PictureFormat::Webp:
            return "WebP";
        case PictureFormat::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace tz
