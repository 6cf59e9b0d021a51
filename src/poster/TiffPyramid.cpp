#include "poster/TiffPyramid.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "base/TemporaryFile.h"
#include "imageio/TiffGlue.h"
#include "imageio/jpeg/JpegFile.h"
#include "poster/PosterBand.h"

namespace tz {
namespace {

using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// One tile's JPEG stream, in memory.
struct EncodedTile {
    char* bytes = nullptr;
    size_t size = 0;
    EncodedTile() = default;
    EncodedTile(const EncodedTile&) = delete;
    EncodedTile& operator=(const EncodedTile&) = delete;
    ~EncodedTile() { std::free(bytes); }
};

bool EncodeTile(const Picture& tile, int quality, EncodedTile& encoded) {
    std::FILE* memory = open_memstream(&encoded.bytes, &encoded.size);
    if (!memory) return false;
    const bool written = WriteJpeg(tile, memory, quality, {}, ChromaSampling::Halved).ok();
    return std::fclose(memory) == 0 && written;
}

void SetLevelFields(TIFF* tiff, const LevelSize& size, bool reduced) {
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, reduced ? FILETYPE_REDUCEDIMAGE : 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(size.Width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(size.Height));
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, static_cast<uint32_t>(kPyramidTile));
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, static_cast<uint32_t>(kPyramidTile));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
    TIFFSetField(tiff, TIFFTAG_JPEGTABLESMODE, 0);  // every tile a JPEG stream of its own
}

// One level while it is made: its band of a tile row, and the file its tiles go to.
struct Level {
    LevelSize Size;
    PosterBand Band;
    int Filled = 0;   // rows of the band made so far
    int Written = 0;  // rows of the level written
    TIFF* Tiff = nullptr;

    explicit Level(LevelSize size) : Size(size), Band(size.Width, kPyramidTile) {}
};

class PyramidWriter {
  public:
    PyramidWriter(const PictureBands& bands, int quality)
        : bands_(bands), quality_(quality), sizes_(PyramidLevels(bands.Width, bands.Height)) {}

    // Into `file`, named `name`, with the smaller levels in temporary files beside `target`.
    Status Write(const std::string& name, const std::string& target) {
        TiffHandle main(TIFFOpen(name.c_str(), "w8m"));
        if (!main) return Status::Error(ErrorKind::WriteFailed, "cannot start a TIFF file");
        if (Status opened = OpenLevels(main.get(), target); !opened) return opened;
        Status made = MakeLevels();
        if (made) made = CopySmallerLevels(main.get());
        const bool flushed = TIFFFlush(main.get()) == 1;
        main.reset();
        if (made && !flushed) return Status::Error(ErrorKind::WriteFailed, "write error");
        return made;
    }

  private:
    // Level 0 goes into the file itself, the others into temporary files of their own.
    Status OpenLevels(TIFF* main, const std::string& path) {
        smaller_.resize(sizes_.size());
        levels_.reserve(sizes_.size());
        for (size_t k = 0; k < sizes_.size(); ++k) {
            levels_.emplace_back(sizes_[k]);
            if (k == 0) {
                levels_[k].Tiff = main;
            } else {
                const std::string name = path + ".level" + std::to_string(k);
                temporaries_.push_back(std::make_unique<TemporaryFile>());
                if (Status made = temporaries_.back()->Create(name); !made) return made;
                smaller_[k].reset(TIFFOpen(temporaries_.back()->Name().c_str(), "w8m"));
                if (!smaller_[k])
                    return Status::Error(ErrorKind::WriteFailed, "cannot start " + name);
                levels_[k].Tiff = smaller_[k].get();
            }
            SetLevelFields(levels_[k].Tiff, sizes_[k], k > 0);
        }
        return Status::Ok();
    }

    // Level 0 a tile row at a time from the bands; each full band passes on its half.
    Status MakeLevels() {
        Level& top = levels_[0];
        for (int y = 0; y < top.Size.Height; y += kPyramidTile) {
            const int rows = std::min(kPyramidTile, top.Size.Height - y);
            top.Band.FillFrom(bands_, y, rows);
            if (bands_.Stopped && bands_.Stopped())
                return Status::Error(ErrorKind::Cancelled, "stopped");
            top.Filled = rows;
            if (Status written = Flush(0); !written) return written;
        }
        return Status::Ok();
    }

    // Writes level k's band as a row of tiles and halves it into level k + 1.
    Status Flush(size_t k) {
        Level& level = levels_[k];
        level.Band.SetRows(level.Filled);
        if (Status written = WriteTileRow(level); !written) return written;
        level.Written += level.Filled;
        level.Filled = 0;
        if (k + 1 == levels_.size()) return Status::Ok();
        Level& next = levels_[k + 1];
        HalveBand(level.Band, next.Band, next.Filled);
        next.Filled += (level.Band.Rows() + 1) / 2;
        const bool last = level.Written == level.Size.Height;
        if (next.Filled == kPyramidTile || (last && next.Filled > 0)) return Flush(k + 1);
        return Status::Ok();
    }

    // The band's tiles encoded on all cores, then written in order.
    Status WriteTileRow(const Level& level) {
        const int across = (level.Size.Width + kPyramidTile - 1) / kPyramidTile;
        std::vector<EncodedTile> tiles(static_cast<size_t>(across));
        std::vector<char> encoded(tiles.size(), 0);
#pragma omp parallel
        {
            Picture tile;
#pragma omp for schedule(dynamic, 4)
            for (int t = 0; t < across; ++t) {
                try {
                    CutBandTile(level.Band, t * kPyramidTile, kPyramidTile, tile);
                    encoded[t] = EncodeTile(tile, quality_, tiles[t]);
                } catch (const std::bad_alloc&) {
                    encoded[t] = 0;
                }
            }
        }
        if (std::find(encoded.begin(), encoded.end(), 0) != encoded.end())
            return Status::Error(ErrorKind::OutOfMemory, "no memory to encode the TIFF tiles");
        for (int t = 0; t < across; ++t) {
            const uint32_t number =
                TIFFComputeTile(level.Tiff, static_cast<uint32_t>(t * kPyramidTile),
                                static_cast<uint32_t>(level.Written), 0, 0);
            if (TIFFWriteRawTile(level.Tiff, number, tiles[t].bytes,
                                 static_cast<tmsize_t>(tiles[t].size)) < 0)
                return Status::Error(ErrorKind::WriteFailed, "could not write a TIFF tile");
        }
        return Status::Ok();
    }

    // The smaller levels' tiles, as they are, each level a directory after the one before.
    Status CopySmallerLevels(TIFF* main) {
        for (size_t k = 1; k < levels_.size(); ++k) {
            smaller_[k].reset();  // its directory written and the file closed
            if (TIFFWriteDirectory(main) != 1)
                return Status::Error(ErrorKind::WriteFailed, "could not write a TIFF directory");
            SetLevelFields(main, sizes_[k], true);
            TiffHandle level(TIFFOpen(temporaries_[k - 1]->Name().c_str(), "rm"));
            if (!level) return Status::Error(ErrorKind::WriteFailed, "cannot read a level back");
            std::vector<uint8_t> bytes;
            for (uint32_t t = 0; t < TIFFNumberOfTiles(level.get()); ++t) {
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
    const int quality_;
    const std::vector<LevelSize> sizes_;
    std::vector<Level> levels_;
    std::vector<std::unique_ptr<TemporaryFile>> temporaries_;  // levels 1, 2, ...
    std::vector<TiffHandle> smaller_;
};

// A new file gets the usual permissions (temporary files are the owner's only), a replaced one
// keeps its own.
void SetPermissions(const std::string& name, const std::string& target) {
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        chmod(name.c_str(), info.st_mode & 07777);
        return;
    }
    const mode_t mask = umask(0);
    umask(mask);
    chmod(name.c_str(), 0666 & ~mask);
}

// The file's content on the disk before it is renamed, so that a crash leaves old or new.
bool SyncedToDisk(const std::string& name) {
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

}  // namespace

std::vector<LevelSize> PyramidLevels(int width, int height) {
    std::vector<LevelSize> levels{{width, height}};
    while (levels.back().Width > kPyramidTile || levels.back().Height > kPyramidTile) {
        const LevelSize& last = levels.back();
        levels.push_back({(last.Width + 1) / 2, (last.Height + 1) / 2});
    }
    return levels;
}

Status SaveTiffPyramid(const PictureBands& bands, const std::string& path, int quality) {
    if (bands.Width <= 0 || bands.Height <= 0)
        return Status::Error(ErrorKind::InvalidArgument, path + ": no picture");
    TemporaryFile file;
    if (Status created = file.Create(path); !created) return created;
    Status result;
    try {
        result = PyramidWriter(bands, quality).Write(file.Name(), path);
    } catch (const std::bad_alloc&) {
        result = Status::Error(ErrorKind::OutOfMemory, "no memory for the TIFF pyramid");
    }
    SetPermissions(file.Name(), path);
    if (result && !SyncedToDisk(file.Name()))
        result = Status::Error(ErrorKind::WriteFailed, "could not flush the file to disk");
    if (result && !file.RenameOver(path))
        result = Status::Error(
            ErrorKind::WriteFailed,
            std::string("cannot rename the file into place: ") + std::strerror(errno));
    if (!result) return Status::Error(result.kind(), path + ": " + result.message());
    return result;
}

}  // namespace tz
