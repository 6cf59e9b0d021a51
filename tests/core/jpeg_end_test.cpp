// Files that end early: one that lacks only its end marker is read whole, one whose data stops
// short is refused, whichever decoder reads it.
#include <gtest/gtest.h>
#include <omp.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "imageio/jpeg/JpegFile.h"
#include "libjpeg_encode.h"

namespace tz {
namespace {

using Bytes = std::vector<uint8_t>;

// Pairs a label, used only in failure messages, with the settings each test below encodes.
struct Sample {
    const char* name;
    testing::LibjpegSettings settings;
};

// Noise, so every block has codes of its own.
Bytes Encoded(const testing::LibjpegSettings& settings) {
    // One row buffer is refilled for every row, so the callback must hand back its data before the
    // next row is asked for.
    std::vector<uint8_t> row(static_cast<size_t>(settings.Width) * settings.Components);
    // The seed is local to each call, so the same settings always give the same bytes and the same
    // cuts.
    uint32_t state = 12345;
    return testing::EncodeWithLibjpeg(settings, [&](int y) {
        for (size_t x = 0; x < row.size(); ++x) {
            state = state * 1664525u + 1013904223u;
            // The top byte of the linear congruential state is 0 to 255; halved and shifted by 60
            // plus y % 50 it stays within 60 to 236, so the cast never wraps.
            row[x] = static_cast<uint8_t>((state >> 24) / 2 + 60 + (y % 50));
        }
        return row.data();
    });
}

// Entries fill LibjpegSettings in field order, so fields left out keep their defaults.
const Sample kSamples[] = {
    {"4:2:0", {300, 200, 3, JCS_RGB, 90}},
    {"grey", {300, 200, 1, JCS_GRAYSCALE, 90}},
    {"restart markers", {300, 200, 3, JCS_RGB, 90, 0, 0, 1}},
    {"progressive", {300, 200, 3, JCS_RGB, 90, 0, 0, 0, 0, true}},
    {"scan per component", {300, 200, 3, JCS_RGB, 90, 0, 0, 0, 0, false, true}},
    {"split in two", {1500, 1409, 3, JCS_RGB, 75}},
    {"split at a restart", {1500, 1409, 3, JCS_RGB, 75, 0, 0, 2}},
};

// The status comes back through the reference, and the picture is whatever ReadJpeg left in it,
// which lets callers check that a refusal leaves it empty.
Picture Read(const Bytes& bytes, int minSide, Status& status) {
    Picture picture;
    status = ReadJpeg(bytes, picture, minSide);
    return picture;
}

// The start of every scan header after the first.
std::vector<size_t> LaterScans(const Bytes& bytes) {
    std::vector<size_t> starts;
    // Entropy-coded data stuffs a zero after every 0xFF, so an 0xFF 0xDA pair can only be a real
    // start-of-scan marker.
    for (size_t at = 0; at + 1 < bytes.size(); ++at)
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xDA) starts.push_back(at);
    // Dropping the first scan leaves only cut points that sit between two scans; single-scan files
    // give none.
    if (!starts.empty()) starts.erase(starts.begin());
    return starts;
}

TEST(JpegEnd, AFileWithoutItsEndMarkerReadsWhole) {
    const int before = omp_get_max_threads();
    // Two threads make the decoders take their parallel paths; the count is put back at the end.
    omp_set_num_threads(2);
    for (const Sample& sample : kSamples) {
        const Bytes whole = Encoded(sample.settings);
        ASSERT_EQ(whole[whole.size() - 2], 0xFF);
        ASSERT_EQ(whole[whole.size() - 1], 0xD9);
        // The last two bytes were just checked to be the end-of-image marker, so this copy lacks
        // only that marker.
        const Bytes noEnd(whole.begin(), whole.end() - 2);
        for (const int minSide : {kJpegFullSize, 1}) {  // 1: the eighth-scale decoder
            const std::string what =
                std::string(sample.name) + " min side " + std::to_string(minSide);
            Status status;
            // The reference is read with the same minSide, so each decoder is compared with
            // itself, not with the other.
            const Picture expected = Read(whole, minSide, status);
            ASSERT_TRUE(status.ok()) << what << ": " << status.message();
            const Picture got = Read(noEnd, minSide, status);
            ASSERT_TRUE(status.ok()) << what << ": " << status.message();
            ASSERT_EQ(got.Width(), expected.Width()) << what;
            ASSERT_EQ(got.Height(), expected.Height()) << what;
            for (int y = 0; y < got.Height(); ++y)
                ASSERT_EQ(0, std::memcmp(got.Row(y), expected.Row(y), got.RowBytes()))
                    << what << " row " << y;
        }
    }
    omp_set_num_threads(before);
}

TEST(JpegEnd, DataThatStopsShortIsRefused) {
    const int before = omp_get_max_threads();
    omp_set_num_threads(2);
    for (const Sample& sample : kSamples) {
        const Bytes whole = Encoded(sample.settings);
        // Inside the data, just before the end marker, and between two scans.
        std::vector<size_t> cuts = {whole.size() / 2, whole.size() - 3};
        for (const size_t scan : LaterScans(whole))
            cuts.push_back(scan);
        for (const size_t cut : cuts) {
            const Bytes shortened(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut));
            for (const int minSide : {kJpegFullSize, 1}) {
                Status status;
                const Picture got = Read(shortened, minSide, status);
                EXPECT_FALSE(status.ok()) << sample.name << " cut at " << cut << " of "
                                          << whole.size() << ", min side " << minSide;
                EXPECT_TRUE(got.Empty()) << sample.name;
            }
        }
    }
    omp_set_num_threads(before);
}

// A uniform picture: the fewest bits a block can take.
Bytes Uniform(int width, int height, bool progressive) {
    const std::vector<uint8_t> row(static_cast<size_t>(width) * 3, 140);
    testing::LibjpegSettings settings{width, height, 3, JCS_RGB, 75};
    settings.Progressive = progressive;
    // Every row is the same buffer of 140s.
    return testing::EncodeWithLibjpeg(settings, [&](int) { return row.data(); });
}

// Sets the frame header's height and width.
void ClaimSize(Bytes& jpeg, int width, int height) {
    // Starting at 2 skips the start-of-image marker, and at + 8 < size keeps the four size bytes
    // in range.
    for (size_t at = 2; at + 8 < jpeg.size(); ++at) {
        // Only baseline and progressive frame headers are matched, and only the first one is
        // changed.
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            // After marker, length and precision, height then width follow as big-endian pairs:
            // 22000 is 0x55F0, so the bytes are 0x55 and 0xF0.
            jpeg[at + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[at + 6] = static_cast<uint8_t>(height);
            jpeg[at + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[at + 8] = static_cast<uint8_t>(width);
            return;
        }
    }
    ADD_FAILURE() << "no frame header";
}

TEST(JpegEnd, AFileTooShortForItsSizeIsRefusedFromItsHeader) {
    // The tightest real files, uniform colour, still load whole and at a reduced scale.
    for (const bool progressive : {false, true}) {
        // 4000 x 3000 in one flat colour is as few bytes per block as a real file gets, so the
        // size check must still accept it.
        const Bytes uniform = Uniform(4000, 3000, progressive);
        for (const int minSide : {kJpegFullSize, 1000}) {
            Status status;
            const Picture got = Read(uniform, minSide, status);
            EXPECT_TRUE(status.ok()) << progressive << " " << minSide << ": " << status.message();
        }
    }
    // A small file that claims 22000 x 22000: a progressive one would first take the
    // coefficients of all 11 million blocks.
    for (const bool progressive : {false, true}) {
        Bytes claim = Encoded({300, 200, 3, JCS_RGB, 90, 0, 0, 0, 0, progressive});
        // At 22000 a side there are 2750 x 2750 luma blocks, far more than this small file's data
        // can hold.
        ClaimSize(claim, 22000, 22000);
        Status status;
        const Picture got = Read(claim, 1000, status);
        // The refusal must be a Corrupt status naming the shortage, not some other failure from
        // decoding.
        EXPECT_EQ(status.kind(), ErrorKind::Corrupt) << progressive;
        EXPECT_NE(status.message().find("too short"), std::string::npos) << status.message();
        EXPECT_TRUE(got.Empty());
    }
}

}  // namespace
}  // namespace tz
