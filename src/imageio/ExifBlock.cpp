// Building and reading the EXIF user comment of a JPEG file.

#include <libexif/exif-data.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "imageio/ExifTags.h"
#include "imageio/FileBytes.h"
#include "imageio/ImageIO.h"
#include "imageio/jpeg/JpegMarkers.h"

namespace tz {
namespace {

// A JPEG marker holds at most 65533 bytes; the block needs some 40 of them besides the comment.
constexpr size_t kMaxUserComment = 65000;

// Deleters so that each libexif object is released with its own unref call when its unique_ptr
// leaves scope, on every early return below.
struct ExifDataUnref {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
struct ExifEntryUnref {
    void operator()(ExifEntry* entry) const { exif_entry_unref(entry); }
};
struct ExifMemUnref {
    void operator()(ExifMem* mem) const { exif_mem_unref(mem); }
};

}  // namespace

// Builds a one-entry EXIF block: the ExifData and the USER_COMMENT entry come from one allocator,
// the comment bytes are copied into the entry, the entry goes into the Exif IFD, and libexif's
// serialized result is copied out. Any failure gives an empty vector.
std::vector<uint8_t> MakeExifWithUserComment(const std::vector<uint8_t>& userComment) {
    if (userComment.size() > kMaxUserComment) return {};
    std::unique_ptr<ExifMem, ExifMemUnref> mem(exif_mem_new_default());
    if (!mem) return {};
    std::unique_ptr<ExifData, ExifDataUnref> data(exif_data_new_mem(mem.get()));
    std::unique_ptr<ExifEntry, ExifEntryUnref> entry(exif_entry_new_mem(mem.get()));
    if (!data || !entry) return {};
    // Written as given: libexif's fixing up of comments (a prefix, a changed code) stays off.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // Intel order, so the saved TIFF structure is little-endian.
    exif_data_set_byte_order(data.get(), EXIF_BYTE_ORDER_INTEL);

    entry->tag = EXIF_TAG_USER_COMMENT;
    entry->format = EXIF_FORMAT_UNDEFINED;
    // With format UNDEFINED one component is one byte, so components and size both equal the byte
    // count.
    entry->components = userComment.size();
    entry->size = static_cast<unsigned>(userComment.size());
    // An empty comment leaves data unset, giving an entry of size 0.
    if (!userComment.empty()) {
        entry->data = static_cast<unsigned char*>(exif_mem_alloc(mem.get(), entry->size));
        if (!entry->data) return {};
        std::memcpy(entry->data, userComment.data(), userComment.size());
    }
    exif_content_add_entry(data->ifd[EXIF_IFD_EXIF], entry.get());

    unsigned char* saved = nullptr;
    unsigned int savedSize = 0;
    exif_data_save_data(data.get(), &saved, &savedSize);
    if (!saved) return {};
    std::vector<uint8_t> block(saved, saved + savedSize);
    exif_mem_free(mem.get(), saved);
    return block;
}

// The outputs are reset first, so an open failure leaves hasExif false and the comment empty. A
// damaged Exif directory leaves hasExif true with an empty comment.
Status ReadExifUserComment(const std::string& path, bool& hasExif,
                           std::vector<uint8_t>& userComment) {
    hasExif = false;
    userComment.clear();
    FileHandle file;
    if (Status s = OpenForReading(path, file); !s) return s;
    std::vector<uint8_t> block;
    Status s = FindExifBlock(file.get(), hasExif, block);
    if (s && hasExif) {
        ExifField field;
        bool found = false;
        s = FindExifField(block, ExifDirectory::Exif, kExifTagUserComment, field, found);
        // Copied because field.bytes points into block, which is freed when the function returns.
        if (s && found) userComment.assign(field.bytes.begin(), field.bytes.end());
    }
    if (!s) return Status::Error(s.kind(), path + ": " + s.message());
    return s;
}

}  // namespace tz
