// The EXIF walk on an arbitrary block (the payload of an APP1 marker): the library header's user
// comment in the Exif directory and the orientation in the primary directory. Every value found
// must lie inside the block, and the comment text must come out of any bytes.

#include "FuzzSupport.h"
#include "imageio/ExifOrientation.h"
#include "imageio/ExifTags.h"
#include "library/LibraryFormat.h"

namespace {

void RequireInside(std::span<const uint8_t> block, const tz::ExifField& field) {
    const auto begin = reinterpret_cast<uintptr_t>(block.data());
    const auto end = begin + block.size();
    const auto first = reinterpret_cast<uintptr_t>(field.bytes.data());
    tz::fuzz::Require(field.bytes.empty() ||
                          (first >= begin && first <= end && field.bytes.size() <= end - first),
                      "an EXIF value lies outside its block");
}

void Look(std::span<const uint8_t> block, tz::ExifDirectory directory, uint16_t tag) {
    tz::ExifField field;
    bool found = false;
    const tz::Status status = tz::FindExifField(block, directory, tag, field, found);
    if (!status || !found) return;
    RequireInside(block, field);
    if (tag == tz::kExifTagUserComment) {
        const std::vector<uint8_t> comment(field.bytes.begin(), field.bytes.end());
        tz::LibraryHeader header;
        tz::ParseLibraryHeader(tz::UserCommentText(comment), header);
    } else {
        tz::FirstShort(field);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> block(data, size);
    Look(block, tz::ExifDirectory::Exif, tz::kExifTagUserComment);
    Look(block, tz::ExifDirectory::Primary, tz::kExifTagOrientation);
    const int orientation = tz::ExifOrientation(block);
    tz::fuzz::Require(orientation >= 1 && orientation <= 8, "orientation outside 1..8");
    return 0;
}
