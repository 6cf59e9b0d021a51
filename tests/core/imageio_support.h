// Helpers shared by the picture file tests: a temporary folder, whole-file access, test pictures
// and EXIF blocks built with libexif itself.
#pragma once

#include <gtest/gtest.h>
#include <libexif/exif-data.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Picture.h"

namespace tz::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

inline Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tz-imageio-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

// A smooth picture (JPEG keeps it within a few levels) in which neighbouring pixels still differ.
inline Picture Gradient(int width, int height, PixelFormat format = PixelFormat::Bgr24) {
    Picture p(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* px = p.Pixel(x, y);
            px[0] = static_cast<uint8_t>(x * 255 / std::max(width - 1, 1));
            px[1] = static_cast<uint8_t>(y * 255 / std::max(height - 1, 1));
            px[2] = static_cast<uint8_t>(128 + (x - y) / 2);
            if (format == PixelFormat::Bgra32) px[3] = static_cast<uint8_t>(x * 37 + y * 11);
        }
    }
    return p;
}

// The largest difference of a colour channel between two pictures of the same size (alpha
// ignored); 256 when the sizes differ.
inline int MaxDifference(const Picture& a, const Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                worst = std::max(worst, std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]));
            }
        }
    }
    return worst;
}

// An EXIF block as a camera writes one: Make and Model, optionally an orientation, exposure and
// date in the Exif sub-directory, and a user comment only when one is given.
class ExifBuilder {
  public:
    explicit ExifBuilder(ExifByteOrder order) : data_(exif_data_new()), order_(order) {
        exif_data_unset_option(data_, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
        exif_data_set_byte_order(data_, order);
        AddText(EXIF_IFD_0, EXIF_TAG_MAKE, "Testcam");
        AddText(EXIF_IFD_0, EXIF_TAG_MODEL, "Model 7");
        unsigned char exposure[8];
        exif_set_rational(exposure, order, ExifRational{1, 125});
        Add(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_TIME, EXIF_FORMAT_RATIONAL, 1,
            Bytes(exposure, exposure + 8));
        AddText(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "2024:05:06 07:08:09");
    }
    ~ExifBuilder() { exif_data_unref(data_); }
    ExifBuilder(const ExifBuilder&) = delete;
    ExifBuilder& operator=(const ExifBuilder&) = delete;

    ExifBuilder& Orientation(int value) {
        unsigned char v[2];
        exif_set_short(v, order_, static_cast<ExifShort>(value));
        Add(EXIF_IFD_0, EXIF_TAG_ORIENTATION, EXIF_FORMAT_SHORT, 1, Bytes(v, v + 2));
        return *this;
    }
    ExifBuilder& UserComment(const Bytes& comment) {
        Add(EXIF_IFD_EXIF, EXIF_TAG_USER_COMMENT, EXIF_FORMAT_UNDEFINED,
            static_cast<unsigned>(comment.size()), comment);
        return *this;
    }
    Bytes Build() const {
        unsigned char* saved = nullptr;
        unsigned int size = 0;
        exif_data_save_data(data_, &saved, &size);
        Bytes block(saved, saved + size);
        std::free(saved);
        return block;
    }

  private:
    void AddText(ExifIfd ifd, ExifTag tag, const std::string& text) {
        Add(ifd, tag, EXIF_FORMAT_ASCII, static_cast<unsigned>(text.size() + 1),
            Bytes(text.c_str(), text.c_str() + text.size() + 1));
    }
    void Add(ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned components, const Bytes& value) {
        ExifEntry* entry = exif_entry_new();
        entry->tag = tag;
        entry->format = format;
        entry->components = components;
        entry->size = static_cast<unsigned>(value.size());
        entry->data = static_cast<unsigned char*>(std::malloc(value.size()));
        std::memcpy(entry->data, value.data(), value.size());
        exif_content_add_entry(data_->ifd[ifd], entry);
        exif_entry_unref(entry);
    }
    ExifData* data_;
    ExifByteOrder order_;
};

// The 56-byte user comment of a library file: "UNICODE\0", the text in UTF-16LE, a 16-bit zero.
inline Bytes UnicodeComment(const std::string& text) {
    Bytes comment{'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};
    for (char c : text)
        comment.insert(comment.end(), {static_cast<uint8_t>(c), 0});
    comment.insert(comment.end(), {0, 0});
    return comment;
}

}  // namespace tz::testing
