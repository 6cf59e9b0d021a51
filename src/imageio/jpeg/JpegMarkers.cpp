#include "imageio/jpeg/JpegMarkers.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace tz {
namespace {

constexpr int kSoi = 0xD8;
constexpr int kEoi = 0xD9;
constexpr int kSos = 0xDA;
constexpr int kApp1 = 0xE1;

Status Damaged(const char* what) {
    return Status::Error(ErrorKind::Corrupt, what);
}

// A marker's code after its 0xFF (and any fill bytes); -1 at the end of the file.
int NextMarker(std::FILE* file, bool& misplaced) {
    int c = std::fgetc(file);
    misplaced = c != 0xFF && c != EOF;
    while (c == 0xFF)
        c = std::fgetc(file);
    return c == EOF ? -1 : c;
}

bool HasNoLength(int marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

bool ReadExact(std::FILE* file, uint8_t* data, size_t size) {
    return std::fread(data, 1, size, file) == size;
}

// Reads a file forward a chunk at a time, finding 0xFF bytes with memchr: the data of a large
// picture is scanned at memory speed.
class ForwardReader {
  public:
    explicit ForwardReader(std::FILE* file) : file_(file) {}

    // The next byte; -1 at the end of the file.
    int Next() {
        if (at_ == size_ && !Fill()) return -1;
        return buffer_[at_++];
    }
    bool Skip(uint64_t count) {
        while (count > 0) {
            if (at_ == size_ && !Fill()) return false;
            const size_t step = static_cast<size_t>(std::min<uint64_t>(count, size_ - at_));
            at_ += step;
            count -= step;
        }
        return true;
    }
    // Steps to just past the next 0xFF byte; false when there is none.
    bool PassNextFF() {
        for (;;) {
            const void* found = std::memchr(buffer_ + at_, 0xFF, size_ - at_);
            if (found) {
                at_ = static_cast<size_t>(static_cast<const uint8_t*>(found) - buffer_) + 1;
                return true;
            }
            at_ = size_;
            if (!Fill()) return false;
        }
    }
    uint64_t Offset() const { return start_ + at_; }

  private:
    bool Fill() {
        start_ += size_;
        size_ = std::fread(buffer_, 1, sizeof buffer_, file_);
        at_ = 0;
        return size_ > 0;
    }
    std::FILE* file_;
    uint8_t buffer_[1 << 16];
    size_t size_ = 0, at_ = 0;
    uint64_t start_ = 0;
};

// The marker that ends a scan's data: the code after an 0xFF that is neither a stuffed zero nor a
// restart marker. -1 at the end of the file.
int MarkerAfterScan(ForwardReader& in) {
    for (;;) {
        if (!in.PassNextFF()) return -1;
        int c = in.Next();
        while (c == 0xFF)
            c = in.Next();
        if (c < 0) return -1;
        if (c != 0 && !(c >= 0xD0 && c <= 0xD7)) return c;
    }
}

}  // namespace

Status FindExifBlock(std::FILE* file, bool& found, std::vector<uint8_t>& block) {
    found = false;
    block.clear();
    uint8_t start[2];
    if (!ReadExact(file, start, 2) || start[0] != 0xFF || start[1] != kSoi) {
        return Damaged("not a JPEG file");
    }
    for (;;) {
        bool misplaced = false;
        const int marker = NextMarker(file, misplaced);
        if (misplaced || marker == 0) return Damaged("damaged JPEG marker structure");
        if (marker < 0) return Damaged("the file ends before its picture data");
        if (marker == kSos || marker == kEoi) return Status::Ok();
        if (HasNoLength(marker)) continue;

        uint8_t lengthBytes[2];
        if (!ReadExact(file, lengthBytes, 2)) return Damaged("the file ends inside a marker");
        const size_t length = static_cast<size_t>(lengthBytes[0] << 8 | lengthBytes[1]);
        if (length < 2) return Damaged("a JPEG marker has an impossible length");
        const size_t payload = length - 2;

        uint8_t header[6];
        if (marker == kApp1 && payload >= sizeof header) {
            if (!ReadExact(file, header, sizeof header)) {
                return Damaged("the file ends inside a marker");
            }
            if (std::memcmp(header, "Exif\0\0", sizeof header) == 0) {
                block.assign(header, header + sizeof header);
                block.resize(payload);  // at most 65533 bytes
                if (!ReadExact(file, block.data() + sizeof header, payload - sizeof header)) {
                    block.clear();
                    return Damaged("the file ends inside its EXIF block");
                }
                found = true;
                return Status::Ok();
            }
            if (std::fseek(file, static_cast<long>(payload - sizeof header), SEEK_CUR) != 0) {
                return Damaged("cannot skip a JPEG marker");
            }
        } else if (std::fseek(file, static_cast<long>(payload), SEEK_CUR) != 0) {
            return Damaged("cannot skip a JPEG marker");
        }
    }
}

uint64_t JpegPictureEnd(std::FILE* file) {
    auto in = std::make_unique<ForwardReader>(file);
    if (in->Next() != 0xFF || in->Next() != kSoi) return 0;
    int marker = -1;
    for (;;) {
        if (marker < 0) {
            if (in->Next() != 0xFF) return 0;
            marker = in->Next();
            while (marker == 0xFF)
                marker = in->Next();
        }
        if (marker <= 0) return 0;
        if (marker == kEoi) return in->Offset();
        if (!HasNoLength(marker)) {
            const int high = in->Next(), low = in->Next();
            if (low < 0 || (high << 8 | low) < 2 || !in->Skip((high << 8 | low) - 2)) return 0;
        }
        // After a scan's data its next marker has been read already.
        marker = marker == kSos ? MarkerAfterScan(*in) : -1;
    }
}

}  // namespace tz
