/*
 * Writes a poster as a tiled, JPEG-compressed pyramidal TIFF. Level 0 goes straight into a
 * temporary file beside the target. Each reduced level goes into a temporary TIFF of its own while
 * BuildPyramid streams tiles to WriteTile. When all tiles are made, CopySmallerLevels appends
 * every reduced level to the main file as a further directory, copying the compressed tiles
 * unchanged. SaveTiffPyramid then gives the file the target's or the default permissions, syncs it
 * to disk and renames it over the target only when every step succeeded.
 */
#include "poster/TiffPyramid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "base/TemporaryFile.h"
#include "imageio/TiffGlue.h"
#include "poster/PyramidBuilder.h"

namespace tz {
namespace {

using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

void SetLevelFields(TIFF* tiff, const LevelSize& size, bool reduced) {
    // Level 0 is the full image; other levels are marked as reduced-resolution images, as pyramid
    // readers expect.
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, reduced ? FILETYPE_REDUCEDIMAGE : 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(size.Width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(size.Height));
    // The TIFF tile side equals the pyramid's TileSide, so each pyramid tile is exactly one TIFF
    // tile.
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, static_cast<uint32_t>(kPyramidTile));
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, static_cast<uint32_t>(kPyramidTile));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    // 4:2:0 subsampling matches the halved chroma of the encoded tiles, which are stored raw.
    TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
    TIFFSetField(tiff, TIFFTAG_JPEGTABLESMODE, 0);  // every tile a JPEG stream of its own
}

// The levels' files while the pyramid is made: level 0 the poster's own, the others temporary
// files beside it, copied in after level 0.
class PyramidWriter {
  public:
    PyramidWriter(const PictureBands& bands, int quality) : bands_(bands) {
        // Levels stop at the first whose both sides fit in one tile.
        shape_.Levels = PyramidLevels(bands.Width, bands.Height, kPyramidTile);
        shape_.TileSide = kPyramidTile;
        // TIFF tiles always have the declared size, so edge tiles must be full squares.
        shape_.FullEdgeTiles = true;
        shape_.JpegQuality = quality;
    }

    // Into the file `name`, with the smaller levels in temporary files beside `target`.
    Status Write(const std::string& name, const std::string& target) {
        // "w8m" opens for writing as BigTIFF, with 64-bit offsets for files over 4 GiB, without
        // memory mapping.
        TiffHandle main(TIFFOpen(name.c_str(), "w8m"));
        if (!main) return Status::Error(ErrorKind::WriteFailed, "cannot start a TIFF file");
        // All level files must be open before BuildPyramid, which hands over tiles of different
        // levels interleaved.
        if (Status opened = OpenLevels(main.get(), target); !opened) return opened;
        Status made = BuildPyramid(bands_, shape_,
                                   [this](const PyramidTile& tile) { return WriteTile(tile); });
        // Copying happens only when every tile was written.
        if (made) made = CopySmallerLevels(main.get());
        // Flushed even after a failure; a flush error is reported only when everything else
        // succeeded, so the first failure is the one returned.
        const bool flushed = TIFFFlush(main.get()) == 1;
        main.reset();
        if (made && !flushed) return Status::Error(ErrorKind::WriteFailed, "write error");
        return made;
    }

  private:
    Status OpenLevels(TIFF* main, const std::string& path) {
        const size_t count = shape_.Levels.size();
        // Indexed by level; entry 0 is main, which this writer does not own.
        files_.assign(count, nullptr);
        smaller_.resize(count);
        for (size_t k = 0; k < count; ++k) {
            if (k == 0) {
                files_[k] = main;
            } else {
                // e.g. target poster.tif gives poster.tif.level1, poster.tif.level2 and so on.
                const std::string name = path + ".level" + std::to_string(k);
                temporaries_.push_back(std::make_unique<TemporaryFile>());
                // temporaries_[k - 1] belongs to level k, the layout CopySmallerLevels relies on.
                if (Status made = temporaries_.back()->Create(name); !made) return made;
                smaller_[k].reset(TIFFOpen(temporaries_.back()->Name().c_str(), "w8m"));
                if (!smaller_[k])
                    return Status::Error(ErrorKind::WriteFailed, "cannot start " + name);
                files_[k] = smaller_[k].get();
            }
            // The fields must be set before any tile is written, so that TIFFComputeTile knows the
            // tile grid.
            SetLevelFields(files_[k], shape_.Levels[k], k > 0);
        }
        return Status::Ok();
    }

    Status WriteTile(const PyramidTile& tile) {
        TIFF* tiff = files_[tile.Level];
        // TIFFComputeTile takes pixel coordinates: column 2, row 1 with side 256 becomes (512,
        // 256).
        const uint32_t number =
            TIFFComputeTile(tiff, static_cast<uint32_t>(tile.Column * kPyramidTile),
                            static_cast<uint32_t>(tile.Row * kPyramidTile), 0, 0);
        // libtiff takes the bytes as non-const but only writes them out.
        auto* bytes = const_cast<uint8_t*>(tile.Jpeg.data());
        // A raw write stores the encoded JPEG stream without libtiff compressing it again.
        if (TIFFWriteRawTile(tiff, number, bytes, static_cast<tmsize_t>(tile.Jpeg.size())) < 0)
            return Status::Error(ErrorKind::WriteFailed, "could not write a TIFF tile");
        return Status::Ok();
    }

    // The smaller levels' tiles, as they are, each level a directory after the one before.
    Status CopySmallerLevels(TIFF* main) {
        for (size_t k = 1; k < shape_.Levels.size(); ++k) {
            // The level must be closed, with its directory written, before it can be read back.
            smaller_[k].reset();  // its directory written and the file closed
            // Ends main's current directory and starts a new one for level k.
            if (TIFFWriteDirectory(main) != 1)
                return Status::Error(ErrorKind::WriteFailed, "could not write a TIFF directory");
            SetLevelFields(main, shape_.Levels[k], true);
            TiffHandle level(TIFFOpen(temporaries_[k - 1]->Name().c_str(), "rm"));
            if (!level) return Status::Error(ErrorKind::WriteFailed, "cannot read a level back");
            std::vector<uint8_t> bytes;
            // Tile numbers agree between the temporary file and main, since both directories have
            // the same fields.
            for (uint32_t t = 0; t < TIFFNumberOfTiles(level.get()); ++t) {
                // The buffer is sized to each tile's stored byte count.
                bytes.resize(static_cast<size_t>(TIFFGetStrileByteCount(level.get(), t)));
                const tmsize_t size = TIFFReadRawTile(level.get(), t, bytes.data(),
                                                      static_cast<tmsize_t>(bytes.size()));
                if (size < 0 || TIFFWriteRawTile(main, t, bytes.data(), size) < 0)
                    return Status::Error(ErrorKind::WriteFailed, "could not copy a level");
            }
        }
        return Status::Ok();
    }

    const PictureBands& bands_;
    PyramidShape shape_;
    std::vector<TIFF*> files_;                                 // by level
    std::vector<std::unique_ptr<TemporaryFile>> temporaries_;  // levels 1, 2, ...
    std::vector<TiffHandle> smaller_;
};

// A new file gets the usual permissions (temporary files are the owner's only), a replaced one
// keeps its own.
void SetPermissions(const std::string& name, const std::string& target) {
    struct stat info {};
    // A replaced file keeps its mode, including the setuid, setgid and sticky bits that 07777
    // keeps.
    if (stat(target.c_str(), &info) == 0) {
        chmod(name.c_str(), info.st_mode & 07777);
        return;
    }
    // The umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = umask(0);
    umask(mask);
    // e.g. umask 022 gives 0644.
    chmod(name.c_str(), 0666 & ~mask);
}

// The file's content on the disk before it is renamed, so that a crash leaves old or new.
bool SyncedToDisk(const std::string& name) {
    // O_CLOEXEC keeps the descriptor out of any child process started meanwhile.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    // A failed close counts as a failure too.
    return close(fd) == 0 && synced;
}

}  // namespace

Status SaveTiffPyramid(const PictureBands& bands, const std::string& path, int quality) {
    if (bands.Width <= 0 || bands.Height <= 0)
        return Status::Error(ErrorKind::InvalidArgument, path + ": no picture");
    // The temporary sits beside path and replaces it only when every step succeeded.
    TemporaryFile file;
    if (Status created = file.Create(path); !created) return created;
    Status result;
    try {
        // The writer is a temporary, so its level files and temporaries are gone before
        // permissions and sync.
        result = PyramidWriter(bands, quality).Write(file.Name(), path);
    } catch (const std::bad_alloc&) {
        result = Status::Error(ErrorKind::OutOfMemory, "no memory for the TIFF pyramid");
    }
    // Set before the rename, so the file has its final mode the moment it appears under path.
    SetPermissions(file.Name(), path);
    // Syncing before the rename puts the data on disk ahead of the name change.
    if (result && !SyncedToDisk(file.Name()))
        result = Status::Error(ErrorKind::WriteFailed, "could not flush the file to disk");
    if (result && !file.RenameOver(path))
        result = Status::Error(
            ErrorKind::WriteFailed,
            std::string("cannot rename the file into place: ") + std::strerror(errno));
    // Every error message gets the target path as a prefix.
    if (!result) return Status::Error(result.kind(), path + ": " + result.message());
    return result;
}

}  // namespace tz
