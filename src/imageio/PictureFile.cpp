// Reading and writing picture files: the format by extension, then by content.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "base/AtomicFile.h"
#include "imageio/BmpFile.h"
#include "imageio/FileBytes.h"
#include "imageio/ImageIO.h"
#include "imageio/PictureFormat.h"
#include "imageio/PngFile.h"
#include "imageio/ReadOnlyFormats.h"
#include "imageio/TiffWebpWrite.h"
#include "imageio/jpeg/JpegFile.h"

namespace tz {
namespace {

// The largest payload of a JPEG marker.
constexpr size_t kMaxExifBlock = 65533;

// Runs the reader for one format. A reader's error gets the format's name in front, and Unknown
// gives Unsupported at once. stored is reset first, then filled by ReadJpeg for a JPEG, which may
// be decoded scaled, or set to the decoded size for other formats, which always decode in full.
Status Decode(PictureFormat format, std::span<const uint8_t> bytes, Picture& dest, int minSide,
              StoredSize& stored) {
    Status s;
    stored = {};
    switch (format) {
        case PictureFormat::Jpeg:
            s = ReadJpeg(bytes, dest, minSide, &stored);
            break;
        case PictureFormat::Png:
            s = ReadPng(bytes, dest);
            break;
        case PictureFormat::Bmp:
            s = ReadBmp(bytes, dest);
            break;
        case PictureFormat::Gif:
            s = ReadGif(bytes, dest);
            break;
        case PictureFormat::Tiff:
            s = ReadTiff(bytes, dest);
            break;
        case PictureFormat::Webp:
            s = ReadWebp(bytes, dest);
            break;
        case PictureFormat::Unknown:
            return Status::Error(ErrorKind::Unsupported, "not a picture format the program reads");
    }
    if (!s) return Status::Error(s.kind(), std::string(FormatName(format)) + ": " + s.message());
    if (format != PictureFormat::Jpeg) stored = {dest.Width(), dest.Height()};  // always whole
    return s;
}

// Decodes by the format the extension names, then by the one the content starts with (a
// misnamed file, or one under another extension: a library file is a JPEG).
Status DecodeByNameOrContent(const std::string& path, std::span<const uint8_t> bytes, Picture& dest,
                             int minSide, StoredSize& stored) {
    // Example: a JPEG saved as photo.png fails as PNG, FormatFromContent then names JPEG, and the
    // second try succeeds. When the content names the same format or none, there is no second try.
    const PictureFormat byName = FormatFromExtension(path);
    Status result = Decode(byName, bytes, dest, minSide, stored);
    if (result) return result;
    const PictureFormat byContent = FormatFromContent(bytes);
    if (byContent != PictureFormat::Unknown && byContent != byName) {
        result = Decode(byContent, bytes, dest, minSide, stored);
        if (result) return result;
    }
    // The error is the last attempt's: the content attempt when one was made, else the name
    // attempt.
    return Status::Error(result.kind(), path + ": " + result.message());
}

Status LoadPicture(const std::string& path, Picture& dest, int minSide, StoredSize& stored) {
    // Cleared first, so an open failure or an empty file also returns with dest empty.
    dest.Clear();
    FileView file;
    if (Status s = file.Open(path); !s) return s;
    // An empty file is Corrupt here, before any decoder sees it.
    if (file.Bytes().empty())
        return Status::Error(ErrorKind::Corrupt, path + ": the file is empty");
    Status result = DecodeByNameOrContent(path, file.Bytes(), dest, minSide, stored);
    // Whatever was decoded from a file that shrank or changed under the decoder is not its picture.
    if (!file.Intact())
        result =
            Status::Error(ErrorKind::Unreadable, path + ": the file changed while it was read");
    // Covers a decode failure and the changed-file case, where decoding itself may have succeeded.
    if (!result) dest.Clear();
    return result;
}

// Runs an encoder on the file that WriteFileAtomically opens, keeping the encoder's own reason
// when it fails, and the system's when the file could not be written (a full disk).
Status WriteEncoded(const std::string& path, const std::function<Status(std::FILE*)>& encode) {
    Status encoded;
    std::string systemReason;
    // The lambda's bool tells WriteFileAtomically whether the file is kept; the encoder's full
    // Status is kept in encoded.
    const Status written = WriteFileAtomically(path, [&](std::FILE* file) {
        encoded = encode(file);
        // errno is read only when the stream itself reports an error, so an encoder that refuses
        // its input gets no system reason.
        if (!encoded && std::ferror(file) && errno != 0)
            systemReason = std::string(" (") + std::strerror(errno) + ")";
        return encoded.ok();
    });
    // An encoder failure takes precedence; otherwise the result is WriteFileAtomically's own,
    // which can fail after a successful encode.
    if (!encoded)
        return Status::Error(encoded.kind(), path + ": " + encoded.message() + systemReason);
    return written;
}

Status CheckWritable(const Picture& picture, const std::string& path) {
    // An empty picture is refused before any file is opened, so nothing is written.
    if (picture.Empty()) return Status::Error(ErrorKind::InvalidArgument, path + ": no picture");
    return Status::Ok();
}

// The format a saved file gets: by its extension, JPEG without one; Unknown for an extension
// the program has no writer for.
PictureFormat SaveFormat(const std::string& path) {
    // A name without an extension is written as JPEG: "out" saves as a JPEG file.
    if (std::filesystem::path(path).extension().empty()) return PictureFormat::Jpeg;
    const PictureFormat format = FormatFromExtension(path);
    // GIF is read but has no writer here, so it counts as Unknown.
    return format == PictureFormat::Gif ? PictureFormat::Unknown : format;
}

Status CheckJpegQuality(int quality, const std::string& path) {
    // Also guards SaveWebp, which takes the same 0..100 scale.
    if (quality < 0 || quality > 100)
        return Status::Error(ErrorKind::InvalidArgument, path + ": JPEG quality outside 0..100");
    return Status::Ok();
}

}  // namespace

// Decodes with kJpegFullSize as minSide and discards the stored size.
Status LoadPictureFile(const std::string& path, Picture& dest) {
    StoredSize stored;
    return LoadPicture(path, dest, kJpegFullSize, stored);
}

Status LoadPictureFileScaled(const std::string& path, Picture& dest, int minSide,
                             StoredSize* stored) {
    StoredSize size;
    const Status s = LoadPicture(path, dest, minSide, size);
    // stored is written only on success.
    if (s && stored) *stored = size;
    return s;
}

Status SaveJpeg(const Picture& picture, const std::string& path, int quality,
                const std::vector<uint8_t>& exifBlock, ChromaSampling chroma) {
    if (Status s = CheckWritable(picture, path); !s) return s;
    if (Status s = CheckJpegQuality(quality, path); !s) return s;
    // kMaxExifBlock is the largest marker payload, so a bigger block cannot be written; it is
    // refused before the file is opened.
    if (exifBlock.size() > kMaxExifBlock) {
        return Status::Error(ErrorKind::InvalidArgument, path + ": EXIF block too large");
    }
    return WriteEncoded(path, [&](std::FILE* file) {
        return WriteJpeg(picture, file, quality, exifBlock, chroma);
    });
}

Status SavePng(const Picture& picture, const std::string& path) {
    if (Status s = CheckWritable(picture, path); !s) return s;
    return WriteEncoded(path, [&](std::FILE* file) { return WritePng(picture, file); });
}

Status SaveBmp(const Picture& picture, const std::string& path) {
    if (Status s = CheckWritable(picture, path); !s) return s;
    return WriteEncoded(path, [&](std::FILE* file) { return WriteBmp(picture, file); });
}

Status SaveJpegBands(const PictureBands& bands, const std::string& path, int quality) {
    // With no Picture here, bands of zero or negative size are refused in the way CheckWritable
    // refuses an empty picture.
    if (bands.Width <= 0 || bands.Height <= 0)
        return Status::Error(ErrorKind::InvalidArgument, path + ": no picture");
    if (Status s = CheckJpegQuality(quality, path); !s) return s;
    return WriteEncoded(path,
                        [&](std::FILE* file) { return WriteJpegBands(bands, file, quality); });
}

Status SavePngBands(const PictureBands& bands, const std::string& path) {
    if (bands.Width <= 0 || bands.Height <= 0)
        return Status::Error(ErrorKind::InvalidArgument, path + ": no picture");
    return WriteEncoded(path, [&](std::FILE* file) { return WritePngBands(bands, file); });
}

Status SaveTiff(const Picture& picture, const std::string& path) {
    if (Status s = CheckWritable(picture, path); !s) return s;
    return WriteEncoded(path, [&](std::FILE* file) { return WriteTiff(picture, file); });
}

Status SaveWebp(const Picture& picture, const std::string& path, int quality) {
    if (Status s = CheckWritable(picture, path); !s) return s;
    if (Status s = CheckJpegQuality(quality, path); !s) return s;
    return WriteEncoded(path, [&](std::FILE* file) { return WriteWebp(picture, file, quality); });
}

Status CheckSaveFormat(const std::string& path) {
    if (SaveFormat(path) != PictureFormat::Unknown) return Status::Ok();
    return Status::Error(ErrorKind::Unsupported,
                         path + ": no picture format is written as '" +
                             std::filesystem::path(path).extension().string() +
                             "'; the formats are .jpg .jpeg .png .bmp .tif .tiff .webp, and JPEG "
                             "for a name without an extension");
}

bool SavesAsJpeg(const std::string& path) {
    return SaveFormat(path) == PictureFormat::Jpeg;
}

Status SavePictureFile(const Picture& picture, const std::string& path, int jpegQuality) {
    // Each format's own Save function runs its checks; WebP takes the JPEG quality.
    switch (SaveFormat(path)) {
        case PictureFormat::Jpeg:
            return SaveJpeg(picture, path, jpegQuality);
        case PictureFormat::Png:
            return SavePng(picture, path);
        case PictureFormat::Bmp:
            return SaveBmp(picture, path);
        case PictureFormat::Tiff:
            return SaveTiff(picture, path);
        case PictureFormat::Webp:
            return SaveWebp(picture, path, jpegQuality);
        default:
            // Reached for Unknown, where CheckSaveFormat returns Unsupported with the list of
            // extensions.
            return CheckSaveFormat(path);
    }
}

}  // namespace tz
