#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Picture.h"
#include "base/Status.h"

namespace tz {

// Pictures larger than this many pixels are refused from their header, before memory is taken
// (decompression bombs). Large enough for the biggest TileSheet (7500 tiles of 256 pixels,
// 22272 x 22272) and any camera picture.
constexpr int64_t kMaxDecodedPixels = 500'000'000;

// Reads a picture file into `dest` as a 24-bit picture. The format is chosen by the file's
// extension (.jpg .jpeg .png .bmp .gif .tif .tiff .webp, any case); when that fails or the
// extension is unknown, by the file's content. A JPEG's EXIF orientation is applied, so photos
// come out upright. On failure `dest` is empty and the Status says why (NotFound, Unreadable,
// Corrupt, Unsupported, TooLarge, OutOfMemory).
Status LoadPictureFile(const std::string& path, Picture& dest);

// A picture's size as the file stores it, upright, whatever scale it was decoded at.
struct StoredSize {
    int Width = 0;
    int Height = 0;
};

// As LoadPictureFile, but a JPEG may be decoded at a reduced scale (libjpeg-turbo's scaled
// decoding) as long as both sides stay at least `minSide` pixels; other formats decode in full.
// For making tiles, where only a small square is needed from a large photo, and for pictures
// that are reduced to a maximum size anyway. `stored` (when given) receives the size at full
// scale, for decisions that must not depend on the scale.
Status LoadPictureFileScaled(const std::string& path, Picture& dest, int minSide,
                             StoredSize* stored = nullptr);

// Colour resolution of a written JPEG: halved both ways (4:2:0, the usual and smaller file) or
// full (4:4:4, for pictures whose neighbouring pixels must not share colour, such as tiles).
enum class ChromaSampling { Halved, Full };

// Writers. Each writes the whole file or nothing (temporary name, then rename), so a failed
// write never leaves a truncated file or destroys the old one. 32-bit pictures are written
// without their alpha. JPEG quality is 0..100.
Status SaveJpeg(const Picture& picture, const std::string& path, int quality,
                const std::vector<uint8_t>& exifBlock = {},
                ChromaSampling chroma = ChromaSampling::Halved);
Status SavePng(const Picture& picture, const std::string& path);
Status SaveBmp(const Picture& picture, const std::string& path);
// An RGB TIFF (LZW); a lossy WebP at JPEG's quality scale 0..100, at most 16383 pixels a side.
Status SaveTiff(const Picture& picture, const std::string& path);
Status SaveWebp(const Picture& picture, const std::string& path, int quality);
// A 24-bit picture made while it is written, a band of rows at a time, so that it is never held
// whole: Fill(top, rows) puts the rows [top, top + rows.Height()) into `rows`, a 24-bit picture
// Width pixels wide. Fill is called from several threads at once, for different bands. When
// Stopped is given and says true, the writer gives up (Cancelled) and writes nothing.
struct PictureBands {
    int Width = 0;
    int Height = 0;
    std::function<void(int top, Picture& rows)> Fill;
    std::function<bool()> Stopped;
};

// As SaveJpeg, without an EXIF block, for a picture made band by band; the file is the one
// SaveJpeg writes for the whole picture.
Status SaveJpegBands(const PictureBands& bands, const std::string& path, int quality);
// A PNG file of a picture made band by band, written row by row as the bands are made.
Status SavePngBands(const PictureBands& bands, const std::string& path);

// By extension (any case): .jpg .jpeg and a name without an extension JPEG at `jpegQuality`,
// .png PNG, .bmp BMP, .tif .tiff TIFF, .webp WebP at `jpegQuality`. Any other extension is
// refused as CheckSaveFormat says, and nothing is written.
Status SavePictureFile(const Picture& picture, const std::string& path, int jpegQuality);
// Ok when SavePictureFile has a format for `path`; else Unsupported, with a message that lists
// the extensions it writes. For callers that check a name before making the picture.
Status CheckSaveFormat(const std::string& path);
// Whether SavePictureFile writes `path` as a JPEG file.
bool SavesAsJpeg(const std::string& path);

// EXIF. An EXIF block is the payload of a JPEG APP1 marker ("Exif\0\0" and a TIFF structure).
// MakeExifWithUserComment builds one whose Exif sub-directory holds only the user comment
// (tag 0x9286, type UNDEFINED) with exactly the given bytes. A comment of more than 65000 bytes
// does not fit in a JPEG marker and gives an empty block.
std::vector<uint8_t> MakeExifWithUserComment(const std::vector<uint8_t>& userComment);

// Reads the EXIF user comment of a JPEG file from its markers alone (no pixels are decoded).
// `hasExif` tells whether the file has an EXIF block at all; `userComment` gets the tag's raw
// bytes, or stays empty when the tag is absent. Reads never go past the data in the file; a
// damaged EXIF block gives Corrupt.
Status ReadExifUserComment(const std::string& path, bool& hasExif,
                           std::vector<uint8_t>& userComment);

}  // namespace tz
