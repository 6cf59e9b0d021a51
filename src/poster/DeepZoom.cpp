/*
 * Writes a Deep Zoom set for a picture delivered in bands. SaveDeepZoom makes a temporary folder
 * beside the final tiles folder and creates one subfolder per pyramid level. BuildPyramid then
 * hands each encoded tile to a callback that writes it as its own file. Only when every tile is
 * written is the folder renamed into place, after which the descriptor and the viewer page are
 * written atomically. A failure before that rename returns without calling Keep on the temporary
 * folder.
 */
#include "poster/DeepZoom.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

#include "base/AtomicFile.h"
#include "base/TemporaryFile.h"
#include "base/TemporaryFolder.h"
#include "poster/DeepZoomPage.h"
#include "poster/PyramidBuilder.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// One constant feeds both the pyramid's tile side and the descriptor's TileSize, so the two always
// agree.
constexpr int kDeepZoomTile = 256;

// A folder beside `target`, named as its temporary files are, so that the name fits.
TemporaryFolder FolderBeside(const std::string& target) {
    return TemporaryFolder(TemporaryPrefix(target) + "XXXXXX");
}

Status WriteFailure(const std::string& what) {
    return Status::Error(ErrorKind::WriteFailed, what);
}

// True only when every byte was written and the close succeeded. fclose is reached even after a
// short write, so the handle is not left open, and it can fail on its own while flushing.
bool WriteWhole(const std::string& file, std::span<const uint8_t> bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

// The tiles into `folder`, one subfolder a level numbered from the one-pixel level 0 up.
Status WriteTiles(const PictureBands& bands, int quality, const std::string& folder) {
    PyramidShape shape;
    shape.Levels = PyramidLevels(bands.Width, bands.Height, 1);
    shape.TileSide = kDeepZoomTile;
    // Edge tiles are cut to the picture's edge instead of being padded out to a full 256 pixels.
    shape.FullEdgeTiles = false;
    shape.JpegQuality = quality;
    // Folder numbers count up from the one-pixel level, so a tile's folder is top - tile.Level.
    // For example, with 13 levels a tile of Level 0 goes into folder 12.
    const size_t top = shape.Levels.size() - 1;
    // Every level folder is made before any tile is written, so the callback never creates one.
    // create_directory returns false for a folder that already exists, and that also counts as a
    // failure here.
    for (size_t level = 0; level <= top; ++level) {
        std::error_code ec;
        if (!fs::create_directory(folder + "/" + std::to_string(level), ec))
            return WriteFailure("cannot make a folder in " + folder + ": " + ec.message());
    }
    return BuildPyramid(bands, shape, [&](const PyramidTile& tile) {
        // For example, column 2, row 1 of Level 0 in a 13-level pyramid becomes folder/12/2_1.jpg.
        const std::string file = folder + "/" + std::to_string(top - tile.Level) + "/" +
                                 std::to_string(tile.Column) + "_" + std::to_string(tile.Row) +
                                 ".jpg";
        return WriteWhole(file, tile.Jpeg) ? Status::Ok() : WriteFailure("cannot write " + file);
    });
}

// The new tiles' folder in the place of `target`; an older one there is removed afterwards.
Status PutInPlace(TemporaryFolder& made, const std::string& target) {
    std::error_code ec;
    // The aside name is prepared even when there is no older folder; it is then used only as the
    // restore source if the final rename fails.
    TemporaryFolder old = FolderBeside(target);
    if (fs::exists(target, ec)) {
        // The older folder is renamed aside rather than deleted, so that it can be put back if the
        // next rename fails.
        if (old.Path().empty() || std::rename(target.c_str(), old.Path().c_str()) != 0)
            return WriteFailure("cannot move the older " + target + " aside");
    }
    if (std::rename(made.Path().c_str(), target.c_str()) != 0) {
        // Puts the older folder back, ignoring the result because the rename failure is already
        // being reported. Keep stops the aside folder, which may still hold the older tiles, from
        // being removed.
        std::rename(old.Path().c_str(), target.c_str());
        old.Keep();
        return WriteFailure("cannot rename the tiles' folder to " + target);
    }
    made.Keep();
    return Status::Ok();
}

}  // namespace

// For "out/poster.dzi" this gives "out/poster_files"; stem drops only the last extension.
std::string DeepZoomFilesFolder(const std::string& path) {
    const fs::path file(path);
    return (file.parent_path() / (file.stem().string() + "_files")).string();
}

std::string DeepZoomDescriptor(int width, int height) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Image xmlns=\"http://schemas.microsoft.com/deepzoom/2008\" Format=\"jpg\" "
           "Overlap=\"0\" TileSize=\"" +
           std::to_string(kDeepZoomTile) + "\">\n  <Size Width=\"" + std::to_string(width) +
           "\" Height=\"" + std::to_string(height) + "\"/>\n</Image>\n";
}

Status SaveDeepZoom(const PictureBands& bands, const std::string& path, int quality) {
    // Empty pictures are refused before any folder is made.
    if (bands.Width <= 0 || bands.Height <= 0)
        return Status::Error(ErrorKind::InvalidArgument, path + ": no picture");
    const std::string files = DeepZoomFilesFolder(path);
    // The temporary folder sits beside the tiles folder, in path's own directory, so the final
    // rename moves it within a single directory.
    TemporaryFolder made = FolderBeside(files);
    // An empty path means the folder could not be made.
    if (made.Path().empty()) return WriteFailure(path + ": cannot make a folder beside it");
    Status result;
    // Running out of memory anywhere in the tiling becomes an OutOfMemory status instead of
    // escaping as an exception.
    try {
        result = WriteTiles(bands, quality, made.Path());
    } catch (const std::bad_alloc&) {
        result = Status::Error(ErrorKind::OutOfMemory, "no memory for the tiles");
    }
    // The output path is prefixed to the message and the error kind is kept.
    if (!result) return Status::Error(result.kind(), path + ": " + result.message());
    if (Status placed = PutInPlace(made, files); !placed) return placed;
    const fs::path file(path);
    // The page sits beside the descriptor: poster.dzi gives poster.html.
    const std::string page = (file.parent_path() / (file.stem().string() + ".html")).string();
    // The tiles are placed first, then the descriptor, then the page; each later step runs only if
    // the one before succeeded.
    if (Status written = WriteFileAtomically(path, DeepZoomDescriptor(bands.Width, bands.Height));
        !written)
        return written;
    // The page receives only the tiles folder's bare name, because it loads the tiles relative to
    // its own location.
    return WriteFileAtomically(
        page, DeepZoomPage(file.stem().string(), fs::path(files).filename().string(), bands.Width,
                           bands.Height));
}

}  // namespace tz
