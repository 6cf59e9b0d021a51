/*
 * Classifies a poster's output format by extension and refuses jobs that could not be written. The
 * checks run in order: format, grid, total pixel count, JPEG side lengths, then expected file size
 * against free space. The size estimate scales pixels by a per-pixel cost that grows with JPEG
 * quality. It adds the smaller levels and per-tile disk blocks for the tiled formats, plus one
 * megabyte of slack. Usage-limit checks are separate and pass at once when no limits are active.
 */
#include "poster/PosterLimits.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/UsageLimits.h"

namespace tz {
namespace {

std::string LowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Lowered so that .JPG and .Jpeg match. The cast through unsigned char keeps tolower defined
    // for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// 4000000000 as "4,000,000,000".
std::string Figure(int64_t value) {
    const std::string digits = std::to_string(value);
    std::string figure;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that starts a group of three, counted from the right, but
        // never directly after a minus sign. For example, -1234567 gives -1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-') figure += ',';
        figure += digits[i];
    }
    return figure;
}

Status TooLarge(const std::string& message) {
    return Status::Error(ErrorKind::TooLarge, message);
}

// A JPEG side above the limit: the message says how many columns and rows of this tile size fit.
Status CheckJpegSides(const PosterJob& job) {
    if (job.Width() <= kMaxJpegSide && job.Height() <= kMaxJpegSide) return Status::Ok();
    // Reached only after the grid check, so TileSize is positive here. With tile size 36: 65500 /
    // 36 = 1819 columns or rows, which is 65484 pixels.
    const int64_t most = kMaxJpegSide / job.TileSize;
    return TooLarge("the poster is " + Figure(job.Width()) + " x " + Figure(job.Height()) +
                    " pixels; a JPEG file holds at most " + Figure(kMaxJpegSide) +
                    " pixels a side, which at tile size " + std::to_string(job.TileSize) + " is " +
                    Figure(most) + " columns or rows (" + Figure(most * job.TileSize) + " pixels)");
}

}  // namespace

PosterFormat PosterFormatOf(const std::string& path) {
    const std::string extension = LowerExtension(path);
    if (extension == ".jpg" || extension == ".jpeg") return PosterFormat::Jpeg;
    if (extension == ".png") return PosterFormat::Png;
    if (extension == ".tif" || extension == ".tiff") return PosterFormat::Tiff;
    if (extension == ".dzi") return PosterFormat::DeepZoom;
    return PosterFormat::Unknown;
}

int64_t EstimatedPosterBytes(const PosterJob& job, PosterFormat format, int jpegQuality) {
    const double pixels = static_cast<double>(job.Pixels());
    // PNG is costed as raw pixels at 3 bytes each.
    if (format == PosterFormat::Png) return static_cast<int64_t>(pixels * 3) + (1 << 20);
    // Mosaics of photographs took up to about 1.1 bytes a pixel at quality 95 and 0.5 at 85.
    const double perPixel = 0.15 + 0.9 * std::clamp(jpegQuality, 0, 100) / 100.0;
    const double bytes = pixels * perPixel;
    // A pyramid's smaller levels add a third; while the TIFF is made they are held beside it.
    if (format == PosterFormat::Tiff) return static_cast<int64_t>(bytes * 5 / 3) + (1 << 20);
    // Deep Zoom's smaller levels add a third, and every tile takes a block of the disk.
    if (format == PosterFormat::DeepZoom) {
        // Tiles are counted as pixels over 256 x 256, times 4/3 for the smaller levels. For
        // example, 100 megapixels makes about 2035 tiles, which is 8.3 MB of disk blocks.
        const double tiles = pixels / (256.0 * 256.0) * 4 / 3;
        return static_cast<int64_t>(bytes * 4 / 3 + tiles * 4096) + (1 << 20);
    }
    return static_cast<int64_t>(bytes) + (1 << 20);
}

Status CheckPosterLimits(const PosterJob& job, const std::string& path, int jpegQuality,
                         int64_t freeBytes) {
    const PosterFormat format = PosterFormatOf(path);
    if (format == PosterFormat::Unknown)
        return Status::Error(
            ErrorKind::Unsupported,
            path + ": a poster is written as .jpg, .jpeg, .png, .tif, .tiff or .dzi");
    if (job.Grid.Columns <= 0 || job.Grid.Rows <= 0 || job.TileSize <= 0)
        return Status::Error(ErrorKind::InvalidArgument, "the tile grid has no cells");
    if (job.Pixels() > kMaxPosterPixels)
        return TooLarge("the poster would have " + Figure(job.Pixels()) + " pixels; at most " +
                        Figure(kMaxPosterPixels) + " are made");
    if (format == PosterFormat::Jpeg) {
        if (Status fits = CheckJpegSides(job); !fits) return fits;
    }
    const int64_t needed = EstimatedPosterBytes(job, format, jpegQuality);
    // A negative freeBytes, which FreeBytesFor returns when the space is unknown, skips this
    // check.
    if (freeBytes >= 0 && needed > freeBytes)
        return TooLarge("the poster needs about " + Figure(needed >> 20) + " MB but only " +
                        Figure(freeBytes >> 20) + " MB are free where it goes");
    return Status::Ok();
}

Status CheckPosterUsageLimits(const PosterJob& job, const UsageLimits& limits, int libraryCount) {
    if (!limits.Active()) return Status::Ok();
    // The cell count is computed in 64 bits so that multiplying columns by rows cannot overflow
    // int.
    const int64_t cells = int64_t{job.Grid.Columns} * job.Grid.Rows;
    if (cells > kMostLimitedPosterCells)
        return TooLarge("the poster has " + Figure(cells) +
                        " cells; with tile usage limits at most " +
                        Figure(kMostLimitedPosterCells) +
                        " are placed, as the assignment holds every cell's candidates at once "
                        "(about 1.5 kB a cell)");
    // UsageBoundsFor fills bounds, but only its Status is kept.
    UsageBounds bounds;
    return UsageBoundsFor(limits, cells, libraryCount, bounds);
}

int64_t FreeBytesFor(const std::string& path) {
    // absolute makes a bare file name resolve against the current folder, and that folder's space
    // is then looked up.
    std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    std::error_code ec;
    const std::filesystem::space_info space = std::filesystem::space(folder, ec);
    // available is the space the present user may use, which can be less than the total free
    // space.
    return ec ? -1 : static_cast<int64_t>(space.available);
}

}  // namespace tz
