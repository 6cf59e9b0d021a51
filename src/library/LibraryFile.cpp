/*
 * Writes a tile sheet as a JPEG library file that keeps its header in an EXIF user comment, and
 * reads that header back. The reader takes each step in turn: the file, the EXIF block, the
 * comment text, then parsing and validation. Each kind of damage therefore gets its own message
 * naming the path.
 */
#include "library/LibraryFile.h"

#include <vector>

#include "imageio/ImageIO.h"

namespace tz {

Status WriteLibraryFile(const Picture& tileSheet, int tileSize, int tileCount, int quality,
                        const std::string& libraryBase) {
    // The header carries the tile size and tile count, so a reader can split the sheet without
    // other data.
    const std::string header = FormatLibraryHeader({'S', tileSize, tileCount});
    // Full chroma: at 4:2:0 every tile's edge columns would take colour from its neighbour.
    return SaveJpeg(tileSheet, libraryBase + ".tlc", quality,
                    MakeExifWithUserComment(MakeUserComment(header)), ChromaSampling::Full);
}

Status ReadLibraryHeader(const std::string& path, LibraryHeader& header, std::string* text) {
    bool hasExif = false;
    std::vector<uint8_t> comment;
    const Status read = ReadExifUserComment(path, hasExif, comment);
    // A missing or unreadable file keeps its own kind; any other EXIF failure becomes Corrupt.
    if (read.kind() == ErrorKind::NotFound || read.kind() == ErrorKind::Unreadable) return read;
    if (!read.ok())
        return Status::Error(ErrorKind::Corrupt, path + ": damaged EXIF block: " + read.message());
    if (!hasExif) return Status::Error(ErrorKind::Corrupt, path + ": no EXIF block");
    const std::string stored = UserCommentText(comment);
    if (stored.empty())
        return Status::Error(ErrorKind::Corrupt, path + ": no library header in the EXIF block");
    LibraryHeader parsed;
    if (Status s = ParseLibraryHeader(stored, parsed); !s.ok()) return s;
    if (Status s = ValidateLibraryHeader(parsed); !s.ok()) return s;
    // The caller's header and text change only after every check has passed; a null text pointer
    // skips the copy of the comment.
    header = parsed;
    if (text) *text = stored;
    return Status::Ok();
}

}  // namespace tz
